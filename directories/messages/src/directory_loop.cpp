// Entering a directory, its page loop, the cursor keys' common answer and delete: what the
// message and sequence directories share.

#include "console/console.h"
#include "data/message_directory_screen.h"
#include "directories/directory_page.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"

namespace gm::directories {

namespace {
// Runs a directory screen for whatever table and callbacks the caller passes in. enterDirectory
// paints the screen and puts the mark and the cursor on the first entry. runPageLoop then draws,
// waits for a key, and lets the step returned by the caller's dispatch decide how much is redrawn
// before the next key. The page code reads the cell width and cursor that enterDirectory sets, so
// that call has to come first.
constexpr std::uint8_t kStatusRow = 21;
}  // namespace

void enterDirectory(char kind, std::uint16_t cellWidth, console::ScreenRecordList screen,
                    store::DirectoryTable& table) {
    directoryState.directoryKind = kind;
    directoryState.cellWidth = cellWidth;
    console::paintScreen(screen);
    store::clearCurrentMarks(table);
    store::DirectoryEntry& first = table.entries[0];
    if (store::entryInUse(first)) first.name[store::kMarkByte] = store::kCurrentMark;
    store::directoryCursor = {};
}

void runPageLoop(const DirectoryScreen& screen) {
    store::DirectoryTable& table = *screen.table;
    DirectoryStep step = DirectoryStep::ShowPage;
    for (;;) {
        if (step == DirectoryStep::ShowPage) showDirectoryPage(table, screen.printCell);
        bool keyWaiting = false;
        // After ReadKey neither the highlight nor the preview is redone, so a refusal's notice
        // stays up until the next key.
        if (step != DirectoryStep::ReadKey) {
            if (selectedEntry(table)) highlightSelected();
            if (screen.showSelected) keyWaiting = screen.showSelected(table);
        }
        // Drops keys typed while the page was drawn, unless showSelected reported one waiting:
        // that key must survive for readKey.
        if (!keyWaiting) console::flushKeyboard();
        const std::uint16_t key = console::readKey();
        console::clearStatusLine();
        console::flushKeyboard();
        step = screen.dispatch(key);
        if (step == DirectoryStep::Leave) return;
    }
}

DirectoryStep moveOrRefuse(std::uint16_t key, const store::DirectoryTable& table,
                           CellPrinter printCell) {
    switch (moveDirectoryCursor(key, table, printCell)) {
        case CursorMove::Moved: return DirectoryStep::Highlight;
        case CursorMove::PageChanged: return DirectoryStep::ShowPage;
        case CursorMove::Refused:
        case CursorMove::NotCursorKey: break;
    }
    console::beepAndFlush();
    return DirectoryStep::ReadKey;
}

DirectoryStep deleteSelectedEntry(store::DirectoryTable& table, std::string_view directory) {
    console::setCursor(kStatusRow, data::DELETE_QUESTION_COLUMN);
    const bool yes = console::confirm(data::DELETE_QUESTION);
    console::clearStatusLine();
    // Answering no and having no entry selected leave the same way: a beep and nothing deleted.
    store::DirectoryEntry* entry = yes ? selectedEntry(table) : nullptr;
    if (!entry) {
        console::beepAndFlush();
        return DirectoryStep::ReadKey;
    }
    // The path and the block chain are both found through the entry, so they are dealt with before
    // removeEntry takes it out of the table.
    store::deleteRecordFile(store::buildRecordPath(directory, *entry));
    store::freeChain(*entry);
    store::removeEntry(table, selectedPlace());
    auto& cursor = store::directoryCursor;
    // If the place no longer holds an entry, the cursor steps back one cell. From cell 0 of a
    // later page it goes to the last cell of the page before; on an emptied first page it stays at
    // 0.
    if (!selectedEntry(table)) {  // the last entry went
        if (cursor.pageRow > 0) {
            --cursor.pageRow;
        } else if (cursor.pageTop > 0) {
            cursor.pageTop = static_cast<std::uint16_t>(cursor.pageTop - kCellsPerPage);
            cursor.pageRow = kCellsPerPage - 1;
        }
    }
    return DirectoryStep::ShowPage;
}

}  // namespace gm::directories
