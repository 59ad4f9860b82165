#pragma once
// The paged list shared by the message and sequence directories: 36 cells a page in three columns
// of 12, the page painter, the highlight of the selected cell and the cursor keys. The page and
// the cell on it are store::directoryCursor, which the table sorts also set.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "screen_record/screen_record.h"
#include "store/directory_entry.h"
#include "store/table_services.h"

namespace gm::directories {

inline constexpr int kCellsPerPage = 36;
inline constexpr int kCellsPerColumn = 12;
inline constexpr std::uint8_t kFirstCellRow = 3;
inline constexpr std::uint8_t kHighlightAttribute = 0x20;    // black on green
inline constexpr std::uint8_t kUnhighlightAttribute = 0x0E;  // yellow on black

struct DirectoryState {
    int lastRowOnPage = -1;        // cell of the last entry shown; -1 when the page shows none
    char directoryKind = 'M';      // 'M' message directory, 'S' sequence directory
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

// Where the page loop goes on after a key.
enum class DirectoryStep {
    ShowPage,   // step 1: paint the page, then highlight
    Highlight,  // step 2: highlight the selected cell (after a cursor move)
    ReadKey,    // step 3: read the next key
    Leave,      // ESC: back to the main menu
};

// One directory as its page loop sees it.
struct DirectoryScreen {
    store::DirectoryTable* table;
    CellPrinter printCell;
    // The rest of step 2 after the highlight (the sequence directory's preview), or nullptr.
    // Returns true when a key is already waiting: that key is then read without emptying the
    // keyboard buffer first.
    bool (*showSelected)(store::DirectoryTable& table);
    // Step 4 for every key but the cursor keys' common path; see moveOrRefuse.
    DirectoryStep (*dispatch)(std::uint16_t key);
};

// Entering a directory: its kind and cell width, its screen painted, the table's marks cleared
// and its first entry marked, the first cell of page 1 selected.
void enterDirectory(char kind, std::uint16_t cellWidth, console::ScreenRecordList screen,
                    store::DirectoryTable& table);

// The page loop until the dispatch says Leave: show the page, highlight the selected entry,
// read a key (with the keyboard buffer emptied before and after), clear the status line and
// dispatch it.
void runPageLoop(const DirectoryScreen& screen);

// A cursor key applied (Highlight or ShowPage next), or any other key refused with a beep
// (ReadKey next).
DirectoryStep moveOrRefuse(std::uint16_t key, const store::DirectoryTable& table,
                           CellPrinter printCell);

// F4: the delete question at row 21; after yes the selected entry's file in `directory` is
// deleted (failure is internal error 2), its blocks freed and the entry removed; when the last
// entry went, the cursor moves back one cell (or to the last cell of the page before). No, or a
// free entry, beeps.
DirectoryStep deleteSelectedEntry(store::DirectoryTable& table, std::string_view directory);

}  // namespace gm::directories
