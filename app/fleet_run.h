#pragma once
// The fleet's host options, each a run of its own without the station's screen:
//   --agent                       a line agent for the signs of [agent] signs
//   --publish=LIST                update jobs for the signs of LIST (--verify is always asked)
//   --publish-audit=LIST          audit jobs (set-clock jobs with --set-clock)
//   --fleet-status [--wait-for=ID,...] [--wait-timeout=SECONDS]

#include <filesystem>
#include <optional>

#include "host/settings.h"
#include "host_options.h"

namespace gm::app {

bool fleetRunWanted(const HostOptions& options);
// The run's exit status.
int runFleet(const HostOptions& options, const platform::HostSettings& settings,
             const std::filesystem::path& station, const char* argv0);

}  // namespace gm::app
