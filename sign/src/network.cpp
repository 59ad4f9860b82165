/*
 * Plays the far side of the phone line: it decides how a dialled number is met and hands out the
 * virtual sign behind it. line() judges a number by the settings, while dialled() and direct()
 * reach a sign through byName(), which creates it on first use and keeps it in signs_ for later
 * calls.
 */
#include <algorithm>
#include <ctime>
#include <map>

#include "sign/call_timeline.h"
#include "sign/virtual_line.h"
#include "sign/virtual_sign.h"

namespace gm::sign {

VirtualLineSettings virtualLineSettings(const platform::HostSettings& host,
                                        const std::filesystem::path& station) {
    VirtualLineSettings s;
    s.signsFolder = host.resolve(station, host.virtualSigns);
    const auto& v = host.virtualLine;
    s.busyNumbers = v.busyNumbers;
    s.unansweredNumbers = v.unansweredNumbers;
    s.rings = v.rings;
    s.noDialtone = v.noDialtone;
    s.nakFirstTries = v.nakFirstTries;
    s.nakEveryNthBlock = v.nakEveryNthBlock;
    s.noiseBeforeReplies = v.noiseBeforeReplies;
    s.dropAfterBytes = v.dropAfterBytes;
    s.slowReplyMs = v.slowReplyMs;
    return s;
}

struct VirtualSignNetwork::Signs {
    std::map<std::string, std::unique_ptr<VirtualSign>> byName;
};

VirtualSignNetwork::VirtualSignNetwork(VirtualLineSettings settings)
    : settings_(std::move(settings)), signs_(std::make_unique<Signs>()) {}

// Defined here, where Signs is complete, because unique_ptr needs the full type to delete it.
VirtualSignNetwork::~VirtualSignNetwork() = default;

VirtualSign& VirtualSignNetwork::byName(const std::string& name) {
    // The lookup inserts an empty slot for a new name, which the next line fills. The sign is
    // owned through a pointer, so a returned reference stays valid as the map grows.
    auto& slot = signs_->byName[name];
    if (!slot) slot = std::make_unique<VirtualSign>(name, settings_.signsFolder / name);
    return *slot;
}

// Reduces a number to what is really dialled, so that differently written numbers compare equal:
// "T 12-34#" gives "1234#".
std::string dialledDigits(const std::string& number) {
    std::string digits;
    for (char c : number)
        if ((c >= '0' && c <= '9') || c == '*' || c == '#') digits += c;
    return digits;
}

VirtualSign& VirtualSignNetwork::dialled(const std::string& number) {
    std::string digits = dialledDigits(number);
    // * and # are fine on a line but not in a folder name everywhere.
    std::replace(digits.begin(), digits.end(), '*', 'S');
    // S and H cannot clash with the number's own characters, since dialledDigits() lets no letters
    // through.
    std::replace(digits.begin(), digits.end(), '#', 'H');
    return byName(digits.empty() ? "none" : digits);
}

VirtualSign& VirtualSignNetwork::direct(int signNumber) {
    return byName("direct-" + std::to_string(signNumber));
}

FarEnd VirtualSignNetwork::line(const std::string& number) const {
    std::string digits = dialledDigits(number);
    auto listed = [&](const std::vector<std::string>& numbers) {
        return std::any_of(numbers.begin(), numbers.end(),
                           [&](const std::string& n) { return dialledDigits(n) == digits; });
    };
    // The order decides between overlapping settings: a missing dial tone wins over any number,
    // and a number on both lists goes unanswered rather than busy.
    if (settings_.noDialtone) return FarEnd::NoDialtone;
    if (digits.empty() || listed(settings_.unansweredNumbers)) return FarEnd::NoAnswer;
    if (listed(settings_.busyNumbers)) return FarEnd::Busy;
    return FarEnd::Answers;
}

std::int64_t VirtualSignNetwork::stationSeconds() const {
    // A clock supplied in the settings takes the place of the system's.
    if (settings_.stationSeconds) return settings_.stationSeconds();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Adding the UTC offset gives local wall-clock time counted as seconds from 1970; one hour
    // east of UTC adds 3600.
    return static_cast<std::int64_t>(t) + tm.tm_gmtoff;
}

}  // namespace gm::sign
