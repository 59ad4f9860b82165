#pragma once
// glowmarquee --publish=LIST and --publish-audit=LIST: one job per listed sign, built from the
// station folder (each carries the records the sign's sequences name, as --update would send them,
// which an audit compares the sign with), published on PREFIX/jobs/sign/N (QoS 1) and acknowledged
// by the broker before the program ends. The job ids go to stdout, comma-separated, for
// --fleet-status --wait-for.
//
// The broker keeps a job for an agent that has connected before (its session persists); a sign
// that no agent has ever served gets its job only once one does.

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "fleet/fleet_settings.h"
#include "fleet/job.h"

namespace gm::fleet {

struct PublishRequest {
    std::vector<int> signs;
    JobKind kind = JobKind::Update;
    bool verify = true;
    std::filesystem::path station;
};

// Exit status: 0 published, kExitAgentCannotStart (2) when the broker cannot be reached.
int publishJobs(const FleetSettings& settings, const PublishRequest& request, std::ostream& out,
                std::ostream& log);

// A fresh job id: the UTC time, the sign and random hex ("20261231T020000Z-s3-9f2c41").
std::string newJobId(int sign);

}  // namespace gm::fleet
