#pragma once
// The PICTURE TABLE OF CONTENTS: its screen records, where its list area and cells are, and the
// two pages of text written into the list area.

#include <array>
#include <cstdint>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

extern const console::ScreenRecordList PICTURE_CONTENTS_SCREEN;

// The list area: rows 2-14, four cells of 20 characters a row at columns 0, 20, 40 and 60.
inline constexpr std::uint8_t CONTENTS_FIRST_ROW = 2;
inline constexpr std::uint8_t CONTENTS_LAST_ROW = 14;
inline constexpr std::uint8_t CONTENTS_CELL_WIDTH = 20;
inline constexpr std::uint8_t CONTENTS_LAST_COLUMN = 60;
inline constexpr std::uint8_t CONTENTS_NUMBER_WIDTH = 3;  // a cell starts with its number field

inline constexpr std::uint8_t CONTENTS_LIST_ATTRIBUTE = 0x0E;       // yellow on black
inline constexpr std::uint8_t CONTENTS_HIGHLIGHT_ATTRIBUTE = 0xA0;  // black on light green

inline constexpr std::size_t CONTENTS_LINES = 13;
inline constexpr std::size_t CONTENTS_LINE_LENGTH = 79;  // the last cell is 19 wide
using ContentsPage = std::array<std::string_view, CONTENTS_LINES>;

// Page 1 holds pictures 1-52 and page 2 pictures 53-100, down each column: column k, line r
// shows picture 13k + r + 1 (page 1) or 53 + 13k + r (page 2) as the number right-aligned in
// three characters, a blank, "*" for an animation or "-" for a still, a blank and the name.
extern const ContentsPage CONTENTS_PAGE_1;
extern const ContentsPage CONTENTS_PAGE_2;

}  // namespace gm::data
