/*
 * Hands a parsed command to the function that carries it out and returns its exit code. Only the
 * agent gets signal handlers; they set a flag it is passed by reference.
 */
#include <atomic>
#include <csignal>
#include <iostream>

#include "fleet/fleet_module.h"
#include "fleet/fleet_status.h"

namespace gm::fleet {

namespace {

std::atomic<bool> stopAgent{false};

// Does no more than store a flag, since very little else is allowed inside a signal handler.
void onStopSignal(int) {
    stopAgent = true;
}

}  // namespace

int runFleet(const FleetRun& run) {
    const FleetSettings& settings = run.agent.fleet;
    switch (run.what) {
        case FleetRun::What::Agent:
            std::signal(SIGTERM, onStopSignal);
            std::signal(SIGINT, onStopSignal);
            std::signal(SIGHUP, onStopSignal);
            return runAgent(run.agent, stopAgent, std::cerr);
        case FleetRun::What::Publish:
            return publishJobs(settings, run.publish, std::cout, std::cerr);
        case FleetRun::What::WaitFor:
            return waitForJobs(settings, run.waitFor, run.waitTimeoutSeconds, std::cout, std::cerr);
        case FleetRun::What::Status: break;
    }
    return printFleetStatus(settings, std::cout, std::cerr);
}

}  // namespace gm::fleet
