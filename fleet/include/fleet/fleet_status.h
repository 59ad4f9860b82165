#pragma once
// glowmarquee --fleet-status: every sign's last result and every agent's presence, read from the
// broker's retained messages, as a table; with --wait-for=ID[,ID...] it waits for those jobs'
// results instead and says each one.

#include <iosfwd>
#include <string>
#include <vector>

#include "fleet/fleet_settings.h"

namespace gm::fleet {

// Exit status of --wait-for when a job was not done, or not done well, in time.
inline constexpr int kExitJobsNotDone = 5;

// The table; 0, or 2 when the broker cannot be reached.
int printFleetStatus(const FleetSettings& settings, std::ostream& out, std::ostream& log);

// Waits up to `timeoutSeconds` for every job's result: 0 when each is ok (verified, in sync),
// kExitJobsNotDone otherwise, 2 when the broker cannot be reached.
int waitForJobs(const FleetSettings& settings, const std::vector<std::string>& ids,
                double timeoutSeconds, std::ostream& out, std::ostream& log);

// One row of the table from a sign's retained status (the JSON a finished job published).
std::string statusRow(int sign, const std::string& statusJson);

}  // namespace gm::fleet
