// The MESSAGE SEQUENCING screen and its page loop.

#include "directories/sequence_directory.h"

#include <array>

#include "console/console.h"
#include "data/message_directory_screen.h"
#include "data/sequence_screens.h"
#include "directories/directory_page.h"
#include "directories/sequence_fields.h"
#include "directories/sequence_name.h"
#include "directories/sequence_transmission.h"
#include "screen_cells.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"

namespace gm::directories {

namespace {

// Runs the sequence list on the shared page loop and adds a preview of the selected sequence's
// record below it. dispatch turns a key into an action and the loop's next step; the editor and
// the transmission take over the screen, so it is painted again after them. Cells and record go
// straight into video memory as characters only, which keeps the colours already there.
constexpr std::uint8_t kStatusRow = 21;
constexpr std::uint8_t kRecordRow = 16;
constexpr std::uint16_t kSequenceCellWidth = 22;

void enterSequenceDirectory() {
    enterDirectory('S', kSequenceCellWidth, data::SEQUENCE_DIRECTORY_SCREEN, store::sequenceTable);
}

// Unlike entering the directory, this leaves the cursor and the marks alone, so a sequence just
// saved in the editor is still selected when the page is drawn.
void repaint() {
    console::paintScreen(data::SEQUENCE_DIRECTORY_SCREEN);
}

DirectoryStep refuse() {
    console::beepAndFlush();
    return DirectoryStep::ReadKey;
}

// Step 2's preview, unless a key already waits.
bool previewSelected(store::DirectoryTable& table) {
    // Returning true tells runPageLoop to keep the waiting key instead of flushing it, so quick
    // cursor movement skips the record reads in between.
    if (bios::peekKey().has_value()) return true;
    showSequenceRecord(selectedEntry(table));
    return false;
}

DirectoryStep editSelected() {
    // On an empty list this passes nullptr, which the editor accepts as empty values, so nothing
    // is refused here.
    editSequence(selectedEntry(store::sequenceTable));
    repaint();
    return DirectoryStep::ShowPage;
}

DirectoryStep createNew() {
    // A full table is refused before the editor opens. The ReadKey step keeps the notice up until
    // the next key.
    if (!store::findFreeEntry(store::sequenceTable)) {
        console::setCursor(kStatusRow, data::NO_TABLE_SPACE_COLUMN);
        console::printText(data::NO_TABLE_SPACE);
        return refuse();
    }
    createSequence();
    repaint();
    return DirectoryStep::ShowPage;
}

DirectoryStep sendSelected() {
    store::DirectoryEntry* entry = selectedEntry(store::sequenceTable);
    // The order of the tests matters: without a selected entry there is nothing to dereference for
    // the call.
    if (!entry || !comm::sendSequenceNow(*entry)) return refuse();
    // The transmission screen has replaced the directory, so it is entered again, which also puts
    // the cursor back on the first entry.
    enterSequenceDirectory();
    return DirectoryStep::ShowPage;
}

DirectoryStep dispatch(std::uint16_t key) {
    namespace Key = console::Key;
    const std::uint8_t ch = console::charOf(key);
    if (ch == console::Char::Esc) return DirectoryStep::Leave;
    if (ch == console::Char::Enter || key == Key::F2) return editSelected();
    switch (key) {
        case Key::F1: return createNew();
        case Key::F3: return refuse();  // rename is for messages only
        case Key::F4: return deleteSelectedEntry(store::sequenceTable, store::SEQUENCE_DIRECTORY);
        case Key::F9: return sendSelected();
        default: return moveOrRefuse(key, store::sequenceTable, printSequenceCell);
    }
}

}  // namespace

void printSequenceCell(const store::DirectoryEntry& entry) {
    const bios::CursorPos at = console::console.cursorPosition;
    cells::writeKeepingColour(cells::number(at.row, at.column), sequenceCellText(entry));
}

void showSequenceRecord(const store::DirectoryEntry* entry) {
    std::array<std::uint8_t, kMessageFieldCells> text{};
    std::size_t length = 0;
    if (entry) {
        length = store::ramDisk.readRecord(entry->firstBlock, text);
        // Setting length to k at the first NUL also ends the loop. For "AB,C" and a NUL the length
        // becomes 4.
        for (std::size_t k = 0; k < length; ++k)
            if (text[k] == 0x00) length = k;
    }
    // Blanks cover the rest, so a shorter record leaves nothing of the one shown before; without
    // an entry all 320 cells are blanked.
    for (std::size_t k = length; k < text.size(); ++k) text[k] = ' ';
    cells::writeKeepingColour(cells::number(kRecordRow, 0), text);
}

void sequenceDirectory() {
    enterSequenceDirectory();
    runPageLoop({&store::sequenceTable, printSequenceCell, previewSelected, dispatch});
}

}  // namespace gm::directories
