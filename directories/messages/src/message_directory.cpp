// The MESSAGE DIRECTORY screen and its page loop.

#include "directories/message_directory.h"

#include "console/console.h"
#include "directories/directory_page.h"
#include "message_directory_actions.h"
#include "store/table_services.h"

namespace gm::directories {

namespace {

using detail::Step;

void enterMessageDirectory() {
    directoryState.directoryKind = 'M';
    directoryState.cellWidth = 25;
    detail::paintMessageDirectory();
    store::clearCurrentMarks(store::messageTable);
    store::DirectoryEntry& first = store::messageTable.entries[0];
    if (store::entryInUse(first)) first.name[store::kMarkByte] = store::kCurrentMark;
    store::directoryCursor = {};
}

Step afterCursorKey(CursorMove move) {
    switch (move) {
        case CursorMove::Moved:
            return Step::Highlight;
        case CursorMove::PageChanged:
            return Step::ShowPage;
        case CursorMove::Refused:
        case CursorMove::NotCursorKey:
            break;
    }
    console::beepAndFlush();
    return Step::ReadKey;
}

Step dispatch(std::uint16_t key) {
    namespace Key = console::Key;
    const std::uint8_t ch = console::charOf(key);
    if (ch == console::Char::Esc) return Step::Leave;
    if (ch == console::Char::Enter || key == Key::F2) return detail::editSelected();
    switch (key) {
        case Key::F1:
            return detail::createByName();
        case Key::F3:
            return detail::renameSelected();
        case Key::F4:
            return detail::deleteSelected();
        default:
            // F9 among them: sending a sequence is refused outside the sequence directory.
            return afterCursorKey(moveDirectoryCursor(key, store::messageTable, printMessageCell));
    }
}

}  // namespace

void messageDirectory() {
    enterMessageDirectory();
    Step step = Step::ShowPage;
    for (;;) {
        if (step == Step::ShowPage) showDirectoryPage(store::messageTable, printMessageCell);
        if (step != Step::ReadKey && selectedEntry(store::messageTable)) highlightSelected();
        console::flushKeyboard();
        const std::uint16_t key = console::readKey();
        console::clearStatusLine();
        console::flushKeyboard();
        step = dispatch(key);
        if (step == Step::Leave) return;
    }
}

}  // namespace gm::directories
