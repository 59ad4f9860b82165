/*
 * Leads a dialled number or a sign number to a virtual sign. Both become a name, and byName()
 * keeps one sign and one folder for each name, made on first use and kept as long as the network
 * lives. line() decides from the settings alone what a call meets, without touching a sign. The
 * number and clock helpers work back from a sign to its own settings.
 */
#include <algorithm>
#include <ctime>
#include <map>

#include "sign/call_timeline.h"
#include "sign/schedule.h"
#include "sign/virtual_line.h"
#include "sign/virtual_sign.h"

namespace gm::sign {

VirtualLineSettings virtualLineSettings(const platform::HostSettings& host,
                                        const std::filesystem::path& station) {
    // signNumberOfName and stationSeconds are not filled in here. While they stay unset,
    // signNumber() gives 0 for dialled signs and stationSeconds() uses the computer's local time.
    VirtualLineSettings s;
    s.signsFolder = host.resolve(station, host.virtualSigns);
    const auto& v = host.virtualLine;
    s.busyNumbers = v.busyNumbers;
    s.unansweredNumbers = v.unansweredNumbers;
    s.silentNumbers = v.silentNumbers;
    s.nakNumbers = v.nakNumbers;
    s.dropNumbers = v.dropNumbers;
    s.babblingNumbers = v.babblingNumbers;
    s.rings = v.rings;
    s.noDialtone = v.noDialtone;
    s.nakFirstTries = v.nakFirstTries;
    s.nakEveryNthBlock = v.nakEveryNthBlock;
    s.noiseBeforeReplies = v.noiseBeforeReplies;
    s.dropAfterBytes = v.dropAfterBytes;
    s.slowReplyMs = v.slowReplyMs;
    s.clockErrorSeconds = v.clockErrorSeconds;
    s.clockErrors.insert(v.clockErrors.begin(), v.clockErrors.end());
    return s;
}

struct VirtualSignNetwork::Signs {
    std::map<std::string, std::unique_ptr<VirtualSign>> byName;
};

VirtualSignNetwork::VirtualSignNetwork(VirtualLineSettings settings)
    : settings_(std::move(settings)), signs_(std::make_unique<Signs>()) {}

VirtualSignNetwork::~VirtualSignNetwork() = default;

VirtualSign& VirtualSignNetwork::byName(const std::string& name) {
    // A new name gets an empty slot that is filled at once. Slots are not removed, so a returned
    // reference holds until the network is destroyed.
    auto& slot = signs_->byName[name];
    if (!slot) slot = std::make_unique<VirtualSign>(name, settings_.signsFolder / name);
    return *slot;
}

std::string dialledDigits(const std::string& number) {
    // Blanks, dashes and brackets drop out, so "555-12 34" and "5551234" reach the same sign.
    std::string digits;
    for (char c : number)
        if ((c >= '0' && c <= '9') || c == '*' || c == '#') digits += c;
    return digits;
}

std::string dialledSignName(const std::string& number) {
    std::string digits = dialledDigits(number);
    // * and # are fine on a line but not in a folder name everywhere.
    std::replace(digits.begin(), digits.end(), '*', 'S');
    // With both replacements *12# becomes S12H. A number without any digit gets the name "none",
    // as an empty name would make the signs folder itself the sign's folder.
    std::replace(digits.begin(), digits.end(), '#', 'H');
    return digits.empty() ? "none" : digits;
}

VirtualSign& VirtualSignNetwork::dialled(const std::string& number) {
    return byName(dialledSignName(number));
}

VirtualSign& VirtualSignNetwork::direct(int signNumber) {
    // A dialled name holds digits, S and H or is "none", so it cannot clash with this prefix.
    // signNumber() reads the number back from behind it.
    return byName("direct-" + std::to_string(signNumber));
}

bool numberListed(const std::vector<std::string>& numbers, const std::string& number) {
    // Both sides are reduced to their digits, so the way a number is written in the settings does
    // not matter.
    const std::string digits = dialledDigits(number);
    return std::any_of(numbers.begin(), numbers.end(),
                       [&](const std::string& n) { return dialledDigits(n) == digits; });
}

FarEnd VirtualSignNetwork::line(const std::string& number) const {
    // The order decides: a missing dial tone beats every list, and a number listed as both
    // unanswered and busy is not answered.
    if (settings_.noDialtone) return FarEnd::NoDialtone;
    if (dialledDigits(number).empty() || numberListed(settings_.unansweredNumbers, number))
        return FarEnd::NoAnswer;
    if (numberListed(settings_.busyNumbers, number)) return FarEnd::Busy;
    return FarEnd::Answers;
}

int VirtualSignNetwork::signNumber(const VirtualSign& sign) const {
    const std::string& name = sign.name();
    if (name.rfind("direct-", 0) == 0) return std::stoi(name.substr(7));
    return settings_.signNumberOfName ? settings_.signNumberOfName(name) : 0;
}

std::int64_t VirtualSignNetwork::clockError(const VirtualSign& sign) const {
    // A sign whose number is unknown (0) gets the error set for every sign.
    return clockErrorOf(signNumber(sign), settings_.clockErrorSeconds, settings_.clockErrors);
}

std::int64_t VirtualSignNetwork::stationSeconds() const {
    if (settings_.stationSeconds) return settings_.stationSeconds();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Adding the zone's offset gives local time counted as if it were UTC: two hours east of it
    // adds 7200.
    return static_cast<std::int64_t>(t) + tm.tm_gmtoff;
}

}  // namespace gm::sign
