// The paged list of the message and sequence directories.

#include "directories/directory_page.h"

#include <algorithm>

#include "console/console.h"
#include "data/message_directory_screen.h"

namespace gm::directories {

namespace {

// Lays a table's entries out in three screen columns and moves a highlight over them. The
// selection is the sum of pageTop and pageRow in the shared store::directoryCursor.
// showDirectoryPage leaves the number of the last filled cell in directoryState.lastRowOnPage, and
// moveDirectoryCursor takes its limits from it, so a page must be drawn before a cursor key is
// handled.
constexpr std::uint8_t kColumnStarts[3] = {2, 28, 54};
constexpr std::uint8_t kBelowListRow = 16;
constexpr std::uint16_t kListCells = 12 * 80;      // rows 3-14
constexpr std::uint16_t kBelowListCells = 4 * 80;  // rows 16-19

store::DirectoryCursor& cursor() {
    return store::directoryCursor;
}

// Writes NUL into `cells` cells from the start of `row` in the colour of the first of them, which
// erases the text and keeps the colours the screen records laid down.
void eraseKeepingColour(std::uint8_t row, std::uint16_t cells) {
    console::setCursor(row, 0);
    // The high byte of the value read is the colour, the low byte the character: 0x1741 gives
    // 0x17.
    auto attribute = static_cast<std::uint8_t>(bios::readCharAttr() >> 8);
    bios::writeCharAttr(0x00, attribute, cells);
}

void recolourSelected(std::uint8_t attribute) {
    bios::CursorPos at = cellPosition(cursor().pageRow);
    // The bar starts one column left of the text. A cell at column 28 with width 25 is coloured
    // from column 27 to 51, just short of the next bar at 53.
    console::recolourSpan({at.row, static_cast<std::uint8_t>(at.column - 1)},
                          directoryState.cellWidth, attribute);
}

void printPlain(std::string_view text) {
    for (char c : text) console::printChar(static_cast<std::uint8_t>(c));
}

}  // namespace

// Cells run down one column before the next begins: with 12 to a column and the list starting at
// row 3, cell 13 is at row 4, column 28. The cell must lie within the three columns, as
// kColumnStarts is indexed without a check.
bios::CursorPos cellPosition(int cell) {
    return {static_cast<std::uint8_t>(kFirstCellRow + cell % kCellsPerColumn),
            kColumnStarts[cell / kCellsPerColumn]};
}

std::size_t selectedPlace() {
    return std::size_t{cursor().pageTop} + cursor().pageRow;
}

// A place beyond the table and a free entry both give nullptr, so an empty list has no selection
// although the cursor is at 0.
store::DirectoryEntry* selectedEntry(store::DirectoryTable& table) {
    std::size_t place = selectedPlace();
    if (place >= table.entries.size() || !store::entryInUse(table.entries[place])) return nullptr;
    return &table.entries[place];
}

void showDirectoryPage(const store::DirectoryTable& table, CellPrinter printCell) {
    console::hideCursor();
    eraseKeepingColour(kFirstCellRow, kListCells);
    // A separate call, because each one spreads the colour of its own first cell; one call for
    // both areas would carry the list's colour down and wipe row 15 too.
    eraseKeepingColour(kBelowListRow, kBelowListCells);
    console::setCursor(0, 75);
    console::printChar(static_cast<std::uint8_t>('0' + cursor().pageTop / kCellsPerPage + 1));

    int shown = 0;
    for (; shown < kCellsPerPage; ++shown) {
        std::size_t place = std::size_t{cursor().pageTop} + static_cast<std::size_t>(shown);
        // Stopping at the first free entry relies on the entries in use standing together at the
        // front of the table.
        if (place >= table.entries.size() || !store::entryInUse(table.entries[place])) break;
        bios::CursorPos at = cellPosition(shown);
        console::setCursor(at.row, at.column);
        printCell(table.entries[place]);
    }
    // A full page has no cell left for the closing text, and cellPosition has no column for one
    // more.
    if (shown < kCellsPerPage) {
        bios::CursorPos at = cellPosition(shown);
        console::setCursor(at.row, static_cast<std::uint8_t>(at.column - 1));
        printPlain(cursor().pageTop == 0 && shown == 0 ? data::NO_ENTRIES_FOUND
                                                       : data::END_OF_LIST);
    }
    // With no entry shown this is -1, which makes Down, Right, End and PgDn refuse.
    directoryState.lastRowOnPage = shown - 1;
}

void highlightSelected() {
    recolourSelected(kHighlightAttribute);
}
void unhighlightSelected() {
    recolourSelected(kUnhighlightAttribute);
}

namespace {

CursorMove moveTo(int cell) {
    // Must come before pageRow changes, since the cell to recolour is found from it. The page loop
    // highlights the new cell.
    unhighlightSelected();
    cursor().pageRow = static_cast<std::uint16_t>(cell);
    return CursorMove::Moved;
}

CursorMove nextPage(const store::DirectoryTable& table) {
    std::size_t next = std::size_t{cursor().pageTop} + kCellsPerPage;
    // Only a full page can be followed by another. If the list ends exactly at the foot of a page,
    // the next one still opens, showing just END_OF_LIST and no selection.
    if (directoryState.lastRowOnPage != kCellsPerPage - 1 || next >= table.entries.size())
        return CursorMove::Refused;
    cursor().pageTop = static_cast<std::uint16_t>(next);
    cursor().pageRow = 0;
    return CursorMove::PageChanged;
}

}  // namespace

CursorMove moveDirectoryCursor(std::uint16_t key, const store::DirectoryTable& table,
                               CellPrinter printCell) {
    namespace Key = console::Key;
    const int row = cursor().pageRow;
    const int last = directoryState.lastRowOnPage;
    switch (key) {
        case Key::Up:
            if (row > 0) return moveTo(row - 1);
            if (cursor().pageTop == 0) return CursorMove::Refused;
            cursor().pageTop = static_cast<std::uint16_t>(cursor().pageTop - kCellsPerPage);
            // The page is drawn here because its last cell is known only afterwards. Returning
            // Moved instead of PageChanged then keeps the loop from drawing it a second time.
            showDirectoryPage(table, printCell);
            cursor().pageRow =
                static_cast<std::uint16_t>(std::max(directoryState.lastRowOnPage, 0));
            return CursorMove::Moved;
        case Key::Down:
            if (row >= last) return nextPage(table);
            return moveTo(row + 1);
        case Key::Right:
            // The target cell must be filled: with 12 cells to a column and a last cell of 14,
            // cell 2 moves to 14 but cell 3 is refused.
            if (row >= 2 * kCellsPerColumn || row + kCellsPerColumn > last)
                return CursorMove::Refused;
            return moveTo(row + kCellsPerColumn);
        case Key::Left:
            if (row < kCellsPerColumn) return CursorMove::Refused;
            return moveTo(row - kCellsPerColumn);
        case Key::PgDn: return nextPage(table);
        case Key::PgUp:
            if (cursor().pageTop == 0) return CursorMove::Refused;
            cursor().pageTop = static_cast<std::uint16_t>(cursor().pageTop - kCellsPerPage);
            cursor().pageRow = 0;
            return CursorMove::PageChanged;
        case Key::Home:
            if (row == 0) return CursorMove::Refused;
            return moveTo(0);
        case Key::End:
            // A page that shows no entry has no last cell to go to.
            if (last < 0 || row == last) return CursorMove::Refused;
            return moveTo(last);
        default: return CursorMove::NotCursorKey;
    }
}

}  // namespace gm::directories
