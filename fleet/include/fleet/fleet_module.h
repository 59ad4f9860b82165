#pragma once
// The fleet as a module beside the program (glowmarquee-fleet.so), loaded only for a fleet run,
// so no other run loads the MQTT client and the TLS libraries it brings. Its one entry point runs
// what the command line asked for and gives the exit status.

#include <string>
#include <vector>

#include "fleet/agent.h"
#include "fleet/publisher.h"

#define GM_RUN_FLEET gmRunFleet
#define GM_FLEET_MODULE_FILE "glowmarquee-fleet.so"

namespace gm::fleet {

struct FleetRun {
    enum class What { Agent, Publish, Status, WaitFor } what = What::Status;
    AgentSetup agent;        // What::Agent (agent.fleet holds the settings for every run)
    PublishRequest publish;  // What::Publish
    std::vector<std::string> waitFor;
    double waitTimeoutSeconds = 3600;
};

// Runs `run`: the agent until SIGTERM, SIGINT or SIGHUP, or the publisher, the status or the wait.
int runFleet(const FleetRun& run);

}  // namespace gm::fleet

using GmRunFleet = int (*)(const gm::fleet::FleetRun* run);
