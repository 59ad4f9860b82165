#pragma once
// Where --timeline takes each sign from: the station's tables as an update would send them
// (the default), or a virtual sign's memory (--timeline-source=signs). Station code: called after
// start-up, when the tables, the configuration and the sign directory are loaded.

#include <filesystem>
#include <string>
#include <vector>

#include "timeline.h"

namespace gm::app {

// Sign `sign` as the station would update it.
SignTimelineSource stationSource(int sign);

// The virtual sign the station reaches as `sign`, from its memory under `signsFolder`; none
// (and `why` said) when the station reaches no virtual sign as that number.
std::optional<SignTimelineSource> virtualSignSource(int sign,
                                                    const std::filesystem::path& signsFolder,
                                                    std::string& why);

// The station's sequences that no sign can run: for a number outside 1-20, or one the station
// cannot call (no entry in the sign directory; on a direct installation a cable other than 1, 2).
std::vector<std::string> unreachableSequenceWarnings();

}  // namespace gm::app
