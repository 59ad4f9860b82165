#pragma once
// The viewer of a virtual sign: below the sign's picture, in the 40-column text rows of the
// graphics screen, a status line (the sign's number, its clock, lit or dark, IMMEDIATE while the
// immediate rule runs), a line with the sequence that runs and the message that plays (or why
// nothing does), and the keys that end it.

#include <cstdint>
#include <string_view>

namespace gm::data {

inline constexpr std::uint8_t SIGN_VIEWER_STATUS_ROW = 8;
inline constexpr std::uint8_t SIGN_VIEWER_PLAYING_ROW = 9;
inline constexpr std::uint8_t SIGN_VIEWER_LEGEND_ROW = 11;
inline constexpr std::uint8_t SIGN_VIEWER_COLUMNS = 40;
// Palette 0: 1 green, 2 red, 3 brown.
inline constexpr std::uint8_t SIGN_VIEWER_STATUS_COLOUR = 3;
inline constexpr std::uint8_t SIGN_VIEWER_PLAYING_COLOUR = 1;
inline constexpr std::uint8_t SIGN_VIEWER_LEGEND_COLOUR = 2;

extern const std::string_view SIGN_VIEWER_SIGN_LABEL;  // "SIGN ", then the number
extern const std::string_view SIGN_VIEWER_LIT;         // the sign shows messages
extern const std::string_view SIGN_VIEWER_DARK;        // it does not
extern const std::string_view SIGN_VIEWER_IMMEDIATE;   // the immediate sequence runs
extern const std::string_view SIGN_VIEWER_NOTHING_HELD;
extern const std::string_view SIGN_VIEWER_NO_SEQUENCE;       // holds something, nothing runs
extern const std::string_view SIGN_VIEWER_NO_MESSAGES;       // runs, holds none of its messages
extern const std::string_view SIGN_VIEWER_NOT_IN_DIRECTORY;  // modem: no number for the sign
extern const std::string_view SIGN_VIEWER_NOT_CABLED;        // direct: only signs 1 and 2
extern const std::string_view SIGN_VIEWER_LEGEND;

}  // namespace gm::data
