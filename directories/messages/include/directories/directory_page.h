#pragma once
// The paged list shared by the message and sequence directories: 36 cells a page in three columns
// of 12, the page painter, the highlight of the selected cell and the cursor keys. The page and
// the cell on it are store::directoryCursor, which the table sorts also set.

#include <cstdint>
#include <string>

#include "platform/pc.h"
#include "store/directory_entry.h"
#include "store/table_services.h"

namespace gm::directories {

inline constexpr int kCellsPerPage = 36;
inline constexpr int kCellsPerColumn = 12;
inline constexpr std::uint8_t kFirstCellRow = 3;
inline constexpr std::uint8_t kHighlightAttribute = 0x20;    // black on green
inline constexpr std::uint8_t kUnhighlightAttribute = 0x0E;  // yellow on black

struct DirectoryState {
    int lastRowOnPage = -1;       // cell of the last entry shown; -1 when the page shows none
    char directoryKind = 'M';     // 'M' message directory, 'S' sequence directory
    std::uint16_t cellWidth = 25;  // cells the highlight recolours: 25 messages, 22 sequences
};
extern DirectoryState& directoryState;

// Screen position of cell 0-35: column n div 12 (screen columns 2, 28, 54), row 3 + n mod 12.
bios::CursorPos cellPosition(int cell);

// Table place of the selected entry: pageTop + pageRow.
std::size_t selectedPlace();
// The selected entry, or nullptr when it is free or past the table.
store::DirectoryEntry* selectedEntry(store::DirectoryTable& table);

// Prints one entry's text at the cursor, which stands on the entry's cell; the text takes the
// colours of the list area.
using CellPrinter = void (*)(const store::DirectoryEntry& entry);

// Erases the list (rows 3-14) and the area below it (rows 16-19) keeping their colours, shows the
// page number, prints the entries of the page from pageTop until the end of the table or its
// first free entry, says where the list ends, and sets lastRowOnPage.
void showDirectoryPage(const store::DirectoryTable& table, CellPrinter printCell);

// Recolour the selected cell from one column left of its text for cellWidth cells.
void highlightSelected();
void unhighlightSelected();

enum class CursorMove {
    Moved,         // the cell changed on the page shown: highlight the new one
    PageChanged,   // another page is to be shown (step 1 of the page loop)
    Refused,       // beep
    NotCursorKey,  // not one of Up, Down, Left, Right, PgUp, PgDn, Home, End
};

// Applies a cursor key to directoryCursor (unhighlighting the old cell where it moves). Up from
// the first cell of a page paints the page before and selects its last cell.
CursorMove moveDirectoryCursor(std::uint16_t key, const store::DirectoryTable& table,
                               CellPrinter printCell);

}  // namespace gm::directories
