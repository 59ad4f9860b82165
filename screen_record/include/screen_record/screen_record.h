#pragma once
// Screens are data: lists of records (row, column, foreground, background, text) painted by
// paintScreen. A text byte 00h keeps the character already in the cell and gives it the record's
// colours. Lists live in data/.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gm::console {

struct ScreenRecord {
    std::uint8_t row;  // 0-24; kEndOfList ends a list early
    std::uint8_t column;
    std::uint8_t foreground;  // 0-15
    std::uint8_t background;  // 0-15; 8-15 show as 0-7
    std::string_view text;    // CP437 bytes, without the closing "$"; runs past column 79 wrap
};

inline constexpr std::uint8_t kEndOfList = 0xFF;

// A list of records; it ends at the end of the span or at a record whose row is kEndOfList.
using ScreenRecordList = std::span<const ScreenRecord>;

// The text of a recolour record: `cells` 00h bytes (at most 160).
inline constexpr char kKeepCharacters[160] = {};
constexpr std::string_view keepCharacters(std::size_t cells) {
    return std::string_view(kKeepCharacters,
                            cells < sizeof kKeepCharacters ? cells : sizeof kKeepCharacters);
}

// Whole-row texts the screens share: 80 blanks (a row cleared, or laid down in a colour for later
// text) and 80 horizontal lines (C4h).
inline constexpr char kBlankRowChars[81] =
    "                                                                                ";
inline constexpr std::string_view kBlankRow(kBlankRowChars, 80);
inline constexpr char kRuleChars[81] =
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
inline constexpr std::string_view kRule(kRuleChars, 80);

}  // namespace gm::console
