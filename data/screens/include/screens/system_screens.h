#pragma once
// The SYSTEM AUDIT screen (main menu F6) and the system date/time screen (F9), with their texts.

#include <array>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

// White on blue, a double-line box at column 19 over rows 4-16.
extern const console::ScreenRecordList AUDIT_SCREEN;
// Row 10 yellow for the live date and time, row 14 light red for the error, row 23 the key line.
extern const console::ScreenRecordList DATE_TIME_SCREEN;

inline constexpr std::string_view AUDIT_BYTES_TEXT = " bytes";

// By DOS weekday, 0 = Sunday; nine characters, right-aligned.
inline constexpr std::array<std::string_view, 7> WEEKDAY_NAMES = {
    "   Sunday", "   Monday", "  Tuesday", "Wednesday", " Thursday", "   Friday", " Saturday"};
// Days of each month, February always 29: DOS itself refuses 29 February outside leap years.
inline constexpr std::array<int, 12> MONTH_LENGTHS = {31, 29, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};

inline constexpr std::string_view DATE_PROMPT = "Enter date (mm/dd/yy) - ";
inline constexpr std::string_view TIME_PROMPT = "Enter time [xx:xx (24 Hour format)] - ";
inline constexpr std::string_view DATE_TIME_ERROR_TEXT =
    "Invalid entry or format - press ENTER to continue";

}  // namespace gm::data
