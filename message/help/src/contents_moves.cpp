// The highlight's moves over the table of contents' cells: along a row, down a column, and on
// to the other page past either end.

#include "data/picture_contents_screen.h"
#include "message_help/picture_contents.h"

namespace gm::message {

namespace {

using data::CONTENTS_CELL_WIDTH;
using data::CONTENTS_FIRST_ROW;
using data::CONTENTS_LAST_COLUMN;
using data::CONTENTS_LAST_ROW;

// Pages are numbered 1 and 2; anything other than 1 leads to page 1.
int otherPage(int page) {
    return page == 1 ? 2 : 1;
}

ContentsCell firstCell(int page) {
    return {page, CONTENTS_FIRST_ROW, 0};
}
ContentsCell lastCell(int page) {
    return {page, CONTENTS_LAST_ROW, CONTENTS_LAST_COLUMN};
}
bool isFirst(ContentsCell c) {
    return c.row == CONTENTS_FIRST_ROW && c.column == 0;
}
bool isLast(ContentsCell c) {
    return c.row == CONTENTS_LAST_ROW && c.column == CONTENTS_LAST_COLUMN;
}

// Follows reading order: the next cell in the row, then the start of the next row, then the other
// page. Row 5, column 60 goes to row 6, column 0.
ContentsCell right(ContentsCell c) {
    if (c.column < CONTENTS_LAST_COLUMN)
        return {c.page, c.row, std::uint8_t(c.column + CONTENTS_CELL_WIDTH)};
    if (c.row < CONTENTS_LAST_ROW) return {c.page, std::uint8_t(c.row + 1), 0};
    return firstCell(otherPage(c.page));
}

// The exact reverse of right: row 6, column 0 goes back to row 5, column 60.
ContentsCell left(ContentsCell c) {
    // Columns are multiples of the cell width, so one above 0 can lose a full width without
    // wrapping the unsigned byte.
    if (c.column > 0) return {c.page, c.row, std::uint8_t(c.column - CONTENTS_CELL_WIDTH)};
    if (c.row > CONTENTS_FIRST_ROW) return {c.page, std::uint8_t(c.row - 1), CONTENTS_LAST_COLUMN};
    return lastCell(otherPage(c.page));
}

// Goes through the page column by column: below the last row it continues at the top of the next
// column, so row 14, column 20 goes to row 2, column 40.
ContentsCell down(ContentsCell c) {
    if (c.row < CONTENTS_LAST_ROW) return {c.page, std::uint8_t(c.row + 1), c.column};
    if (c.column < CONTENTS_LAST_COLUMN)
        return {c.page, CONTENTS_FIRST_ROW, std::uint8_t(c.column + CONTENTS_CELL_WIDTH)};
    return firstCell(otherPage(c.page));
}

// The exact reverse of down: row 2, column 40 goes to row 14, column 20.
ContentsCell up(ContentsCell c) {
    if (c.row > CONTENTS_FIRST_ROW) return {c.page, std::uint8_t(c.row - 1), c.column};
    if (c.column > 0)
        return {c.page, CONTENTS_LAST_ROW, std::uint8_t(c.column - CONTENTS_CELL_WIDTH)};
    return lastCell(otherPage(c.page));
}

}  // namespace

// Pure calculation: handleKey draws the result, or beeps on nullopt. The arrow moves always find a
// cell, because they run on to the other page.
std::optional<ContentsCell> moveHighlight(ContentsCell from, ContentsMove move) {
    switch (move) {
        case ContentsMove::Right: return right(from);
        case ContentsMove::Left: return left(from);
        case ContentsMove::Down: return down(from);
        case ContentsMove::Up: return up(from);
        // Home and End stay on the current page, and are refused when the highlight would not
        // move.
        case ContentsMove::Home:
            if (isFirst(from)) return std::nullopt;
            return firstCell(from.page);
        case ContentsMove::End:
            if (isLast(from)) return std::nullopt;
            return lastCell(from.page);
        case ContentsMove::OtherPage:
            return ContentsCell{otherPage(from.page), from.row, from.column};
    }
    return std::nullopt;
}

}  // namespace gm::message
