#pragma once
// The records of a station folder that one sign needs, as --update would send them: the sign's
// sequences (SEQUENCE\*.Snn), the messages they name (MESSAGE\NAME.MSG) and the user graphics
// those messages draw (pictures\USERnnn.PIX); and the same records written into a station folder
// of the agent's for the job.

#include <filesystem>
#include <string>
#include <vector>

#include "fleet/job.h"

namespace gm::fleet {

// The records of sign `sign`. A message a sequence names that the folder does not hold, or a
// graphic a message draws that it does not hold, is left out with a warning (the agent's update
// then warns as the station's own does).
JobRecords signRecords(const std::filesystem::path& station, int sign,
                       std::vector<std::string>& warnings);

// Makes `folder` a station for the job: MQ900.CFG, MQ900.PN and glowmarquee.toml copied from
// `agentStation` (those it has), and the job's records in MESSAGE, SEQUENCE and pictures with
// their modification times. The names were checked when the job was read. False (and `error`)
// when a file cannot be written.
bool writeJobStation(const Job& job, const std::filesystem::path& agentStation,
                     const std::filesystem::path& folder, std::string& error);

}  // namespace gm::fleet
