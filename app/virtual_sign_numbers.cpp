/*
 * Translates between station sign numbers and virtual sign names by way of the number each
 * directory entry dials. The name is derived afresh on each call, so both directions follow edits
 * to the directory.
 */
#include "virtual_sign_numbers.h"

#include "comm/link.h"
#include "comm/sign_directory.h"
#include "sign/virtual_line.h"

namespace gm::app {

int stationNumberOfDialledSign(const std::string& signName) {
    for (int k = 1; k <= static_cast<int>(comm::kSignCount); ++k) {
        const std::string number = comm::dialableNumber(comm::signDirectory.entry(k));
        // Entries without a dialable number are skipped; when two entries dial the same sign, the
        // lower number wins.
        if (!number.empty() && sign::dialledSignName(number) == signName) return k;
    }
    return 0;
}

std::optional<std::string> virtualSignOfStationNumber(int sign) {
    if (comm::directLink()) {
        if (sign == 1 || sign == 2) return "direct-" + std::to_string(sign);
        return std::nullopt;
    }
    if (sign < 1 || sign > static_cast<int>(comm::kSignCount)) return std::nullopt;
    const std::string number = comm::dialableNumber(comm::signDirectory.entry(sign));
    if (number.empty()) return std::nullopt;
    return sign::dialledSignName(number);
}

}  // namespace gm::app
