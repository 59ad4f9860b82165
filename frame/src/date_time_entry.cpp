/*
 * Checks a typed date or time and turns it into numbers, giving nullopt for malformed or
 * out-of-range text. Both parsers walk the text with one shared position: numberBefore reads a
 * field and steps past its separator, and lastTwoDigits then demands that the text end right after
 * the last field.
 */
#include "frame/date_time_entry.h"

#include <cstddef>

#include "screens/system_screens.h"

namespace gm::frame {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// One or two digits ending at `separator`; advances `at` past the separator.
std::optional<int> numberBefore(std::string_view text, std::size_t& at, char separator) {
    int value = 0;
    std::size_t digits = 0;
    // A third digit stops the loop and then fails the separator test, so "1/" and "12/" pass while
    // "123/" is refused.
    while (at < text.size() && isDigit(text[at]) && digits < 2) {
        value = value * 10 + (text[at] - '0');
        ++at, ++digits;
    }
    if (digits == 0 || at >= text.size() || text[at] != separator) return std::nullopt;
    ++at;
    return value;
}

// Exactly two digits and nothing after them.
std::optional<int> lastTwoDigits(std::string_view text, std::size_t at) {
    if (text.size() != at + 2 || !isDigit(text[at]) || !isDigit(text[at + 1])) return std::nullopt;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::optional<EnteredDate> parseEnteredDate(std::string_view typed) {
    if (typed.size() < 6) return std::nullopt;
    std::size_t at = 0;
    std::optional<int> month = numberBefore(typed, at, '/');
    if (!month) return std::nullopt;
    std::optional<int> day = numberBefore(typed, at, '/');
    if (!day) return std::nullopt;
    std::optional<int> yy = lastTwoDigits(typed, at);
    if (!yy) return std::nullopt;
    if (*month < 1 || *month > 12) return std::nullopt;
    // The month's range must be settled before this line, since month - 1 indexes the table.
    if (*day < 1 || *day > data::MONTH_LENGTHS[static_cast<std::size_t>(*month - 1)]) {
        return std::nullopt;
    }
    // Two-digit years split at 80: 80 to 99 become 1980 to 1999, and 00 to 79 become 2000 to 2079.
    int year = *yy >= 80 ? 1900 + *yy : 2000 + *yy;
    return EnteredDate{year, *month, *day};
}

std::optional<EnteredTime> parseEnteredTime(std::string_view typed) {
    if (typed.size() < 4) return std::nullopt;
    std::size_t at = 0;
    std::optional<int> hour = numberBefore(typed, at, ':');
    if (!hour) return std::nullopt;
    std::optional<int> minute = lastTwoDigits(typed, at);
    if (!minute) return std::nullopt;
    if (*hour > 23 || *minute > 59) return std::nullopt;
    return EnteredTime{*hour, *minute};
}

}  // namespace gm::frame
