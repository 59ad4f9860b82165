#pragma once
// Start-up step 5: the station program on the machine, from the front-end's start to its stop.
// Ctrl-C, SIGTERM and SIGHUP reach the program as a break (its quit path).

#include <functional>
#include <string>
#include <string_view>

#include "host/settings.h"
#include "host_options.h"
#include "platform/frontend.h"
#include "platform/machine.h"

namespace gm::app {

// What runs on the machine: the station itself unless another program is given (its argument is
// the DOS command tail).
using StationProgram = std::function<void(std::string_view commandTail)>;

// Hands the installation's settings to the station, runs it until it terminates and gives the
// host back; returns how it ended (its status is the program's exit status).
platform::ExitInfo runStationProgram(platform::Machine& machine, platform::FrontEnd& frontEnd,
                                     const HostOptions& options,
                                     const platform::HostSettings& settings,
                                     const StationProgram& program = {});

// The signal that asked the program to end ("SIGTERM"), or "" when none came.
std::string signalName();

}  // namespace gm::app
