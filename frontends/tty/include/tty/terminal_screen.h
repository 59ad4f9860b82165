#pragma once
// What the terminal shows for the virtual PC's screen: 80x25 character cells in the 16 CGA colours.
//
// Text mode is shown cell for cell (code page 437 as Unicode; 40-column text with every column two
// cells wide). A mode-4 screen is shown as its sign area, the top 64 scan lines, drawn as Unicode
// braille in terminal rows 0-7 (one braille dot a sign dot of 2x2 pixels, 160 x 32 of them), and as
// the 40-column text layer the text services drew in rows 8-24, each column two cells wide. A row
// of 8-24 that holds no text at all (a picture such as the logo) shows its pixels as braille too.
// Among the dots, a character of the PC's 8x8 font drawn as pixels in one colour (the logo's
// tagline) is shown as that character in its colour (tty/font_cells.h).

#include <array>
#include <cstdint>

#include "platform/clock.h"
#include "platform/video.h"

namespace gm::tty {

struct TermCell {
    char32_t ch = U' ';
    std::uint8_t fg = 7;  // CGA colour 0-15
    std::uint8_t bg = 0;
    bool operator==(const TermCell&) const = default;
};

struct TermScreen {
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    // Terminal rows of a mode-4 screen drawn as braille: the sign area.
    static constexpr int kSignRows = 8;

    std::array<TermCell, kColumns * kRows> cells{};
    bool cursorShown = false;
    int cursorRow = 0, cursorColumn = 0;
    bool blockCursor = false;  // a cursor of more than half the cell's height

    TermCell& at(int row, int column) {
        return cells[static_cast<std::size_t>(row * kColumns + column)];
    }
    const TermCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row * kColumns + column)];
    }
    bool operator==(const TermScreen&) const = default;
};

// The terminal picture of `v` at machine time `t` (the phase of blinking characters). The cursor is
// the terminal's own and blinks by itself.
TermScreen composeScreen(const platform::Video& v, platform::Nanos t);

// Where a mouse report on terminal cell (column, row) points in the mouse driver's 640 x 200
// screen: a cell is 8 x 8 there. On a mode-4 screen a braille cell holds two sign dots across and
// four down; the point is on the left pair's column and on the cell's third scan-line pair.
struct DriverPoint {
    int x = 0, y = 0;
};
DriverPoint driverPointForCell(int column, int row);

// The braille cell for sign dots: `dots[row][column]`, 4 rows of 2, non-zero where lit.
char32_t brailleFor(const std::array<std::array<std::uint8_t, 2>, 4>& dots);

}  // namespace gm::tty
