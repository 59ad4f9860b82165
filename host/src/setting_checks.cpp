/*
 * Judges setting values one at a time: a check answers nullopt to accept, or the rest of an error
 * sentence that the caller puts after the key's name. File-local helpers know the forms of hosts,
 * paths and numbers; the public checks choose among them and word the refusal. Nothing is stored
 * here, though the clock offset is measured against the host's present time and the camera against
 * what is on disk. parseSignList also serves callers that want the numbers themselves.
 */
#include "host/setting_checks.h"

#include "host/camera_sources.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "host/link_backends.h"
#include "platform/cp437.h"

namespace gm::platform {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// False for empty text, so a caller may go on to front() or std::stoi. The length is the caller's
// to limit, as a run of digits of any size passes.
bool allDigits(std::string_view s) {
    return !s.empty() && std::ranges::all_of(s, isDigit);
}

// A control character anywhere (the text is valid UTF-8 by now; C1 controls count too).
bool hasControl(std::string_view s) {
    // decodeUtf8 moves i past each character, hence no step in the loop head. Bytes it cannot
    // decode count as a control character, so broken text is refused too.
    for (std::size_t i = 0; i < s.size();) {
        std::optional<char32_t> c = decodeUtf8(s, i);
        if (!c || *c < 0x20 || *c == 0x7F || (*c >= 0x80 && *c < 0xA0)) return true;
    }
    return false;
}

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Checks the DNS form: up to 253 characters, in labels of 1-63 letters, digits and hyphens with no
// hyphen at either end. An IPv4 address passes as four labels of digits.
bool hostName(std::string_view h) {
    if (h.empty() || h.size() > 253) return false;
    std::size_t start = 0;
    // The <= makes a dot at the end lead to one more, empty label: for "a." start becomes 2, the
    // size, and the empty label found there is refused.
    while (start <= h.size()) {
        std::size_t dot = h.find('.', start);
        std::string_view label =
            h.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return true;
}

// Looks at the brackets, the characters and the presence of a colon; "[::]" is the shortest text
// that passes. Whether the groups make up a real address is not decided here.
bool ipv6Literal(std::string_view h) {
    if (h.size() < 4 || h.front() != '[' || h.back() != ']') return false;
    std::string_view inner = h.substr(1, h.size() - 2);
    if (inner.find(':') == std::string_view::npos) return false;
    return std::ranges::all_of(inner, [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
}

SettingVerdict checkHostPort(std::string_view kind, std::string_view rest) {
    // The last colon parts host from port, so "[::1]:4000" gives "[::1]" and "4000". An IPv6
    // address without brackets leaves colons in the host, which neither host test accepts.
    std::size_t colon = rest.rfind(':');
    std::string form = std::string(kind) + ":HOST:PORT";
    if (colon == std::string_view::npos) return "needs a host and a port, as " + form;
    std::string_view host = rest.substr(0, colon), port = rest.substr(colon + 1);
    if (!hostName(host) && !ipv6Literal(host))
        return quoted(host) + " is not a host name or address (" + form +
               "; an IPv6 address in [])";
    // The order matters: std::stoi runs only once the text is known to be one to five digits, so
    // it can neither throw nor overflow.
    if (!allDigits(port) || port.size() > 5 || std::stoi(std::string(port)) < 1 ||
        std::stoi(std::string(port)) > 65535)
        return "port " + quoted(port) + " is not a number 1-65535";
    return std::nullopt;
}

// Takes a path only in its plainest form: "/dev/ttyUSB0" passes, while "/", "/dev/", "/dev//x" and
// "/dev/../x" do not.
bool absolutePath(std::string_view p) {
    if (p.size() < 2 || p.front() != '/' || p.back() == '/') return false;
    std::size_t start = 1;
    while (start < p.size()) {
        std::size_t slash = p.find('/', start);
        std::string_view part = p.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Seconds since 1970 as the host's wall clock reads: UTC plus the zone's present offset, daylight
// saving included. In a zone at UTC+1 this is 3600 more than std::time gives.
std::int64_t hostLocalSeconds() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<std::int64_t>(t) + tm.tm_gmtoff;
}

// The padding sign = is refused with the rest outside the alphabet, and so is $, which stops a
// hash text with one section too many.
bool base64Unpadded(std::string_view s) {
    return !s.empty() && std::ranges::all_of(s, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
    });
}

}  // namespace

SettingVerdict checkFrontendName(std::string_view v, const SettingContext&) {
    if (v == "auto" || v == "sdl" || v == "tty" || v == "headless") return std::nullopt;
    return "must be auto, sdl, tty or headless, not " + quoted(v);
}

SettingVerdict checkWindowScale(std::int64_t v) {
    if (v >= 1 && v <= 8) return std::nullopt;
    return "must be 1 to 8, not " + std::to_string(v);
}

// Adds one rule to checkDriveFolder, which itself lets an empty text pass.
SettingVerdict checkRootFolder(std::string_view v, const SettingContext& c) {
    if (v.empty()) return "must name a folder (\".\" for the station folder)";
    return checkDriveFolder(v, c);
}

SettingVerdict checkDriveFolder(std::string_view v, const SettingContext&) {
    if (hasControl(v)) return std::string("must be a folder name without control characters");
    return std::nullopt;
}

namespace {

// Judges the form only and opens nothing. The lengths cut off are those of the prefixes, 4 for
// "tcp:" and 8 for "rfc2217:".
SettingVerdict portForm(std::string_view v) {
    if (v == "virtual" || v == "none") return std::nullopt;
    if (v.starts_with("tcp:")) return checkHostPort("tcp", v.substr(4));
    if (v.starts_with("rfc2217:")) return checkHostPort("rfc2217", v.substr(8));
    if (v.starts_with("/")) {
        if (hasControl(v) || !absolutePath(v))
            return quoted(v) + " is not a device path such as /dev/ttyUSB0";
        return std::nullopt;
    }
    return quoted(v) +
           " is no port: use virtual, none, a device path such as /dev/ttyUSB0, tcp:HOST:PORT "
           "or rfc2217:HOST:PORT";
}

}  // namespace

SettingVerdict checkPortSetting(std::string_view v, const SettingContext&) {
    if (auto bad = portForm(v)) return bad;
    // What passes here the link backends must take too.
    return checkLinkSetting(std::string(v));
}

SettingVerdict checkNoticeText(std::string_view v, const SettingContext&) {
    if (hasControl(v)) return std::string("must be one line of text without control characters");
    return std::nullopt;
}

SettingVerdict checkClockOffset(std::int64_t seconds) {
    // Naive station seconds of 1980-01-01 00:00 and of 2100-01-01 00:00.
    constexpr std::int64_t kFirst = 315'532'800, kEnd = 4'102'444'800;
    const std::int64_t now = hostLocalSeconds();
    // The sum seconds + now must lie from kFirst up to, but not including, kEnd. now is subtracted
    // from the constants because adding it to a huge offset could overflow. With now at
    // 1,000,000,000 the offsets accepted run from -684,467,200 to 3,102,444,799.
    if (seconds > kFirst - now - 1 && seconds < kEnd - now) return std::nullopt;
    return "puts the station clock outside the years 1980-2099 (" + std::to_string(seconds) +
           " seconds)";
}

// Checks the shape of the text only: the fixed head, three parameters in fixed order, then salt
// and hash, parted by $. No limits on the cost or on the lengths of salt and hash are applied.
SettingVerdict checkArgon2idHash(std::string_view v, const SettingContext&) {
    if (v.empty()) return std::nullopt;
    const std::string form =
        "must be empty or an Argon2id hash, $argon2id$v=19$m=...,t=...,p=...$SALT$HASH";
    constexpr std::string_view kHead = "$argon2id$v=19$";
    if (!v.starts_with(kHead)) return form;
    std::string_view rest = v.substr(kHead.size());
    std::size_t d1 = rest.find('$');
    if (d1 == std::string_view::npos) return form;
    std::size_t d2 = rest.find('$', d1 + 1);
    if (d2 == std::string_view::npos) return form;
    std::string_view params = rest.substr(0, d1), salt = rest.substr(d1 + 1, d2 - d1 - 1),
                     hash = rest.substr(d2 + 1);
    const char* names[] = {"m=", "t=", "p="};
    std::size_t at = 0;
    // For "m=65536,t=3,p=4" the numbers start at 2, 10 and 14, and at moves to 8 and then 12
    // behind the commas. The last number runs to the end of params, so a fourth parameter would
    // bring a comma into it and fail the digit test.
    for (int i = 0; i < 3; ++i) {
        if (params.substr(at, 2) != names[i]) return form;
        at += 2;
        std::size_t end = i < 2 ? params.find(',', at) : params.size();
        if (end == std::string_view::npos) return form;
        std::string_view number = params.substr(at, end - at);
        // allDigits comes first so that front() has a character to look at. Refusing a leading 0
        // refuses the value zero as well.
        if (!allDigits(number) || number.size() > 10 || number.front() == '0') return form;
        at = end + 1;
    }
    if (!base64Unpadded(salt) || !base64Unpadded(hash)) return form;
    return std::nullopt;
}

SettingVerdict checkCameraSource(std::string_view v, const SettingContext& c) {
    static constexpr const char* kForms =
        "none, a PNG file, a folder of PNG files or a /dev/video device";
    if (v == "none") return std::nullopt;
    if (v.empty() || hasControl(v)) return std::string("must be ") + kForms;
    // A camera device may be plugged in later; whether it opens is the grabber's own notice.
    if (v.substr(0, 10) == "/dev/video") return std::nullopt;
    // A relative name is looked up below the station folder.
    std::filesystem::path p(v);
    if (p.is_relative()) p = c.station / p;
    std::error_code ec;
    // A file that exists passes whatever its name; only a missing one must be named like a PNG.
    // The ec forms keep file system errors from being thrown.
    if (std::filesystem::is_regular_file(p, ec) || std::filesystem::is_directory(p, ec))
        return std::nullopt;
    // A PNG is read anew at every capture: one not there yet is the capture's own notice.
    if (!std::filesystem::exists(p, ec) && isPngName(p)) return std::nullopt;
    return quoted(v) + " is no picture file or folder (" + kForms + ")";
}

SettingVerdict checkLinkTimeout(std::int64_t seconds) {
    if (seconds >= 0 && seconds <= 86400) return std::nullopt;
    return "must be 0 (no limit) to 86400 seconds, not " + std::to_string(seconds);
}

SettingVerdict checkTraceFile(std::string_view value, const SettingContext&) {
    // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 names, would be
    // negative and count as below 0x20.
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "has a control character in the file name";
    return std::nullopt;
}

namespace {

bool topicChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// With levels set, slashes may part the text into non-empty levels, as a topic prefix needs;
// without it a slash is refused like other foreign characters. The MQTT wildcards + and # are
// refused either way.
SettingVerdict checkTopicWord(std::string_view value, bool levels) {
    if (value.empty() || value.size() > 64) return "must be 1-64 characters";
    if (levels &&
        (value.front() == '/' || value.back() == '/' || value.find("//") != std::string_view::npos))
        return "must not begin or end with \"/\" or hold an empty level";
    for (char c : value)
        if (!topicChar(c) && !(levels && c == '/'))
            return "may hold only A-Z a-z 0-9 . _ -" + std::string(levels ? " and /" : "");
    return std::nullopt;
}

}  // namespace

// Looser than hostName: beyond blanks, ASCII controls, slashes and double quotes it refuses
// nothing, so an IPv6 address passes here without brackets.
SettingVerdict checkBrokerHost(std::string_view value, const SettingContext&) {
    if (value.empty()) return "must name the broker's host";
    for (char c : value)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '/' || c == '"')
            return "is not a host name or address";
    return std::nullopt;
}

SettingVerdict checkNetworkPort(std::int64_t value) {
    if (value < 1 || value > 65535) return "must be a port 1-65535";
    return std::nullopt;
}

SettingVerdict checkTopicPrefix(std::string_view value, const SettingContext&) {
    return checkTopicWord(value, true);
}

SettingVerdict checkClientId(std::string_view value, const SettingContext&) {
    return value.empty() ? std::nullopt : checkTopicWord(value, false);
}

SettingVerdict checkSignList(std::string_view value, const SettingContext&) {
    if (value.empty() || parseSignList(value)) return std::nullopt;
    return "must be sign numbers 1-20 and ranges, e.g. \"1-8\" or \"1,3-5\"";
}

SettingVerdict checkOptionalFile(std::string_view value, const SettingContext&) {
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20) return "must not hold control characters";
    return std::nullopt;
}

// Numbers keep the order of their first mention and appear once: "3-5,4,1" gives 3, 4, 5, 1. One
// bad part voids the whole list. Empty text gives nullopt too, which is why checkSignList tests
// for it first.
std::optional<std::vector<int>> parseSignList(std::string_view text) {
    std::vector<int> signs;
    auto number = [](std::string_view t) -> std::optional<int> {
        if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int n = std::stoi(std::string(t));
        if (n < 1 || n > 20) return std::nullopt;
        return n;
    };
    if (text.empty() || text.back() == ',') return std::nullopt;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view part = text.substr(start, comma - start);
        const std::size_t dash = part.find('-');
        const std::optional<int> first = number(part.substr(0, dash));
        // A single number is treated as a range of one. In "1-2-3" the right-hand text is "2-3",
        // which number refuses for its dash.
        const std::optional<int> last =
            dash == std::string_view::npos ? first : number(part.substr(dash + 1));
        if (!first || !last || *last < *first) return std::nullopt;
        for (int n = *first; n <= *last; ++n)
            if (std::find(signs.begin(), signs.end(), n) == signs.end()) signs.push_back(n);
        // After the last part comma equals the size, so start goes beyond it and the loop ends.
        start = comma + 1;
    }
    return signs;
}

}  // namespace gm::platform
