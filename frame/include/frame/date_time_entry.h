#pragma once
// The date and time the operator types on the system date/time screen, read exactly as the
// screen's prompts ask for them. Pure: setting the clock (and DOS refusing a value) is the
// caller's.

#include <optional>
#include <string_view>

namespace gm::frame {

struct EnteredDate {
    int year, month, day;
    bool operator==(const EnteredDate&) const = default;
};
struct EnteredTime {
    int hour, minute;
    bool operator==(const EnteredTime&) const = default;
};

// "m/d/yy" with one or two digits for month and day and exactly two for the year, at least 6
// characters; 1 <= month <= 12 and 1 <= day <= the month's length (February 29). The year yy is
// 19yy for 80-99 and 20yy for 00-79 (two digits cannot name 2000 onwards otherwise); DOS still
// refuses what lies outside its range or calendar. nullopt for anything else.
std::optional<EnteredDate> parseEnteredDate(std::string_view typed);

// "h:mm" with one or two digits for the hour and exactly two for the minute, at least 4
// characters; hour <= 23, minute <= 59. nullopt for anything else.
std::optional<EnteredTime> parseEnteredTime(std::string_view typed);

}  // namespace gm::frame
