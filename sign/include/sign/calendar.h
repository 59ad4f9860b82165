#pragma once
// Dates of the signs' clocks: naive local time counted in seconds, or in days, from 1970-01-01.
// The proleptic Gregorian calendar, good for any year a sign's two-digit year can name.

#include <cstdint>

namespace gm::sign {

struct CivilDate {
    int year = 1970, month = 1, day = 1;
};

// Days since 1970-01-01 of a date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
CivilDate civilFromDays(std::int64_t days);

// 0 Sunday ... 6 Saturday.
int weekdayOfDays(std::int64_t days);

// The day a naive second lies in (rounding down before 1970 too), and the second within it.
inline std::int64_t dayOfSeconds(std::int64_t seconds) {
    return seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
}
inline std::int64_t secondOfDay(std::int64_t seconds) {
    return seconds - dayOfSeconds(seconds) * 86400;
}

}  // namespace gm::sign
