// The MESSAGE DIRECTORY screen and its page loop.

#include "directories/message_directory.h"

#include "console/console.h"
#include "data/message_directory_screen.h"
#include "directories/directory_page.h"
#include "message_directory_actions.h"
#include "store/record_files.h"
#include "store/table_services.h"

namespace gm::directories {

namespace {

using detail::Step;

Step dispatch(std::uint16_t key) {
    namespace Key = console::Key;
    const std::uint8_t ch = console::charOf(key);
    if (ch == console::Char::Esc) return Step::Leave;
    if (ch == console::Char::Enter || key == Key::F2) return detail::editSelected();
    switch (key) {
        case Key::F1: return detail::createByName();
        case Key::F3: return detail::renameSelected();
        case Key::F4: return deleteSelectedEntry(store::messageTable, store::MESSAGE_DIRECTORY);
        default:
            // F9 among them: sending a sequence is refused outside the sequence directory.
            return moveOrRefuse(key, store::messageTable, printMessageCell);
    }
}

}  // namespace

void messageDirectory() {
    enterDirectory('M', 25, data::MESSAGE_DIRECTORY_SCREEN, store::messageTable);
    runPageLoop({&store::messageTable, printMessageCell, nullptr, dispatch});
}

}  // namespace gm::directories
