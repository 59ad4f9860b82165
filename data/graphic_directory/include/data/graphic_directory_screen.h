#pragma once
// USER DEFINED GRAPHICS: the list of the 100 user graphic numbers, ten a page on rows 6-15, and
// where each column of a row sits.

#include <cstdint>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

extern const console::ScreenRecordList USER_GRAPHICS_SCREEN;

namespace GraphicRow {
inline constexpr std::uint8_t kFirstRow = 6;  // place p is on row 6 + (p mod 10)
inline constexpr std::uint8_t kNumber = 6;
inline constexpr std::uint8_t kUndefinedClear = 9;  // an undefined row is cleared from here
inline constexpr std::uint8_t kDefinedClear = 13;   // a defined row from here
inline constexpr std::uint8_t kClearCells = 67;
inline constexpr std::uint8_t kName = 13;
inline constexpr std::uint8_t kDate = 24;
inline constexpr std::uint8_t kTime = 34;
inline constexpr std::uint8_t kFields = 42;
inline constexpr std::uint8_t kLength = 52;
inline constexpr std::uint8_t kSpeed = 62;
inline constexpr std::uint8_t kSize = 69;
inline constexpr std::uint8_t kHighlightStart = 5;  // the number cells, columns 5-9
inline constexpr std::uint8_t kHighlightCells = 5;
}  // namespace GraphicRow

namespace GraphicRowColour {
inline constexpr std::uint8_t kUndefined = 0x0D;   // light magenta
inline constexpr std::uint8_t kDefined = 0x0F;     // white
inline constexpr std::uint8_t kSelected = 0x34;    // red on cyan
inline constexpr std::uint8_t kUnselected = 0x0E;  // yellow on black
}  // namespace GraphicRowColour

// Printed from column 13 of a row whose graphic is not defined.
extern const std::string_view GRAPHIC_NOT_DEFINED_TEXT;

}  // namespace gm::data
