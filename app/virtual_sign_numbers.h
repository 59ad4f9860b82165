#pragma once
// Which virtual sign stands for the station's sign N, and back: on a direct installation the
// cabled ones ("direct-1", "direct-2"), on a modem installation the sign that N's directory entry
// dials. Read from the station's configuration and sign directory as they are at the moment of
// asking (the directory changes while the station runs).

#include <optional>
#include <string>

namespace gm::app {

// The station's number (1-20) of the dialled virtual sign `signName`, 0 when no directory entry
// reaches it.
int stationNumberOfDialledSign(const std::string& signName);

// The name (and folder under `virtual_signs`) of the virtual sign the station reaches as sign
// `sign`; none when it reaches none (an unassigned entry, a cable other than 1 or 2).
std::optional<std::string> virtualSignOfStationNumber(int sign);

}  // namespace gm::app
