/*
 * Runs one program on the machine between a front-end's start and its stop. Signals take a side
 * path: the handler notes the number and asks the machine for a break, and signalName turns the
 * number into text.
 */
#include "station_run.h"

#include <csignal>
#include <string>

#include "config/logo.h"
#include "config/security_code.h"
#include "frame/station.h"

namespace gm::app {

namespace {

// The handler may interrupt at any point, and volatile sig_atomic_t is a type it can portably
// write. A later signal replaces an earlier one.
volatile std::sig_atomic_t gSignal = 0;

void onSignal(int signal) {
    gSignal = signal;
    platform::Machine::requestBreak();
}

}  // namespace

std::string signalName() {
    switch (gSignal) {
        case 0: return {};
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "signal " + std::to_string(gSignal);
    }
}

platform::ExitInfo runStationProgram(platform::Machine& machine, platform::FrontEnd& frontEnd,
                                     const HostOptions& options,
                                     const platform::HostSettings& settings,
                                     const StationProgram& program) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);  // the terminal front-end installs its own, restoring first
    machine.setFrontEnd(&frontEnd);
    frontEnd.start(machine);
    const std::string tail = options.commandTail;
    config::setLogoNotice(settings.logoNotice);
    config::setMasterCodeHash(settings.masterCodeHash);
    // A given program runs before the station, which follows only if that program returns;
    // TimelineRun::run ends with quitProgram instead.
    int status = machine.run([&tail, &program] {
        if (program) program(tail);
        frame::runStation(tail);
    });
    platform::ExitInfo info = machine.exitInfo(status);  // a failed script has its own status
    frontEnd.stop(machine, info);
    machine.setFrontEnd(nullptr);
    return info;
}

}  // namespace gm::app
