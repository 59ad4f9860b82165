#pragma once
// A sequence's record as an SL frame carries it: message names joined by single commas, ended by
// NUL. The station (comm/) frames it and the virtual signs (sign/) run it, so both read it here.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gm::wire {

// The names up to the NUL (or the end), in order; empty names (",," or a comma at the end) are
// left out.
inline std::vector<std::string> sequenceRecordNames(std::span<const std::uint8_t> record) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint8_t b : record) {
        if (b == 0x00) break;
        if (b == ',') {
            if (!name.empty()) names.push_back(name);
            name.clear();
        } else {
            name.push_back(static_cast<char>(b));
        }
    }
    if (!name.empty()) names.push_back(name);
    return names;
}

}  // namespace gm::wire
