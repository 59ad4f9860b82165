// DOS 8.3 names and wildcard matching.

#include <algorithm>
#include <cctype>
#include <ctime>
#include <string>

#include "platform/dos_files.h"

namespace gm::platform {
namespace {

// Bytes of 80h and above pass, because only control codes, DEL and the listed punctuation are
// refused. The dot is in the list since callers split base from extension first, so one still
// inside a part is an error.
bool validNameChar(unsigned char c, bool allowWildcards) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c == '?' || c == '*') return allowWildcards;
    static constexpr std::string_view kRefused = " \"/\\[]:|<>+=;,.";
    return kRefused.find(static_cast<char>(c)) == std::string_view::npos;
}

// Name and extension padded to 8 and 3 blanks, "*" expanded to "?".
std::string padded(std::string_view part, std::size_t width) {
    std::string out;
    for (char c : part) {
        if (out.size() >= width) break;
        if (c == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // This can only lengthen the text, as the loop stops at the width and a star fills exactly up
    // to it.
    out.resize(width, ' ');
    return out;
}

// One part of a short alias: upper case, blanks and dots dropped, what DOS refuses (and bytes
// beyond ASCII) as "_".
std::string aliasPart(std::string_view part, std::size_t width) {
    std::string out;
    for (char c : part) {
        if (out.size() >= width) break;
        auto u = static_cast<unsigned char>(c);
        // Blanks and dots must be skipped before the next test, which would turn them into "_".
        if (c == ' ' || c == '.') continue;
        out += u < 0x80 && validNameChar(u, false) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return out;
}

}  // namespace

// Each host name gets the lowest number that is free both among `taken` and among the aliases
// given in this call. With nothing taken, "long name.text" becomes "LONGNA~1.TEX", and "long
// names.text" then gets "LONGNA~2.TEX".
std::vector<std::pair<std::string, std::string>> shortAliases(std::vector<std::string> hostNames,
                                                              const std::set<std::string>& taken) {
    // Sorting makes the numbering depend on the set of names, not on the order in which the folder
    // was listed.
    std::sort(hostNames.begin(), hostNames.end());
    std::set<std::string> given;
    std::vector<std::pair<std::string, std::string>> out;
    for (std::string& host : hostNames) {
        std::size_t dot = host.find('.');
        std::string base = aliasPart(std::string_view(host).substr(0, dot), 8);
        std::string ext;
        if (dot != std::string::npos) {
            std::string_view rest = std::string_view(host).substr(dot + 1);
            // The extension is the text between the first and second dots, so "a.b.c" gives base
            // "A" and extension "B".
            ext = aliasPart(rest.substr(0, rest.find('.')), 3);
        }
        // A name that starts with a dot, or has only blanks before it, leaves no base.
        if (base.empty()) base = "_";
        for (int n = 1;; ++n) {
            std::string tail = "~" + std::to_string(n);
            // The base gives way as the number grows: "~1" leaves room for six characters, "~10"
            // for five.
            std::string alias = base.substr(0, 8 - tail.size()) + tail;
            if (!ext.empty()) alias += "." + ext;
            if (taken.contains(alias) || given.contains(alias)) continue;
            given.insert(alias);
            out.emplace_back(std::move(host), std::move(alias));
            break;
        }
    }
    return out;
}

// Names that do not fit are refused, never shortened, so a result is at most 8 plus 3 characters.
// "readme.txt" gives "README.TXT"; "a.b.c" and a nine-letter base give nullopt. Wildcards count
// towards the lengths like other characters.
std::optional<std::string> dosNameOf(std::string_view component, bool allowWildcards) {
    if (component.empty() || component == "." || component == "..") return std::nullopt;
    std::size_t dot = component.find('.');
    std::string_view base = component.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : component.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
    if (ext.find('.') != std::string_view::npos) return std::nullopt;
    std::string out;
    for (char c : base) {
        if (!validNameChar(static_cast<unsigned char>(c), allowWildcards)) return std::nullopt;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // A trailing dot is dropped, so "notes." and "notes" are the same name.
    if (dot != std::string_view::npos && !ext.empty()) {
        out += '.';
        for (char c : ext) {
            if (!validNameChar(static_cast<unsigned char>(c), allowWildcards)) return std::nullopt;
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

std::string temporaryNameFor(std::string_view dosName) {
    return std::string(kTemporaryPrefix) + std::string(dosName) + std::string(kTemporarySuffix);
}

std::string attributeListTemporaryName() {
    return std::string(kTemporaryPrefix) + std::string(kAttributeListName) +
           std::string(kTemporarySuffix);
}

// Both sides become 11 upper-case characters and are compared by position. A "?" also matches
// padding, so "A?.*" matches "A" as well as "AB.C". A lone "*" leaves the extension blank and
// matches only names without one.
bool dosWildcardMatch(std::string_view pattern, std::string_view name) {
    auto split = [](std::string_view s) {
        std::size_t dot = s.find('.');
        if (dot == std::string_view::npos) return std::pair{s, std::string_view{}};
        return std::pair{s.substr(0, dot), s.substr(dot + 1)};
    };
    auto [pBase, pExt] = split(pattern);
    auto [nBase, nExt] = split(name);
    std::string p = padded(pBase, 8) + padded(pExt, 3);
    std::string n = padded(nBase, 8) + padded(nExt, 3);
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

// No time zone is applied here or in unpackStamp; the seconds are split as they stand. The time
// 13:45:31 packs as 13, 45 and 15, so an odd second is lost.
FileStamp packStamp(std::int64_t stationSeconds) {
    std::time_t t = static_cast<std::time_t>(stationSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    // Years before 1980 cannot be stored and become midnight on 1 January 1980.
    if (year < 1980) return FileStamp{0, static_cast<std::uint16_t>(1 << 5 | 1)};
    // The year field has seven bits, so 1980 + 127 is the last year; month, day and time are kept.
    if (year > 2107) year = 2107;
    auto time = static_cast<std::uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    auto date = static_cast<std::uint16_t>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    return FileStamp{time, date};
}

// Fields are not checked: timegm carries those out of range into their neighbours. A date of 0
// therefore reads as 30 November 1979.
std::int64_t unpackStamp(FileStamp stamp) {
    std::tm tm{};
    tm.tm_year = ((stamp.date >> 9) & 0x7F) + 80;
    tm.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    tm.tm_mday = stamp.date & 0x1F;
    tm.tm_hour = (stamp.time >> 11) & 0x1F;
    tm.tm_min = (stamp.time >> 5) & 0x3F;
    tm.tm_sec = (stamp.time & 0x1F) * 2;
    return static_cast<std::int64_t>(timegm(&tm));
}

}  // namespace gm::platform
