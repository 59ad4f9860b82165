// Create, edit, rename and delete from the message directory.

#include "message_directory_actions.h"

#include <string>

#include "console/console.h"
#include "data/message_directory_screen.h"
#include "directories/directory_page.h"
#include "directories/message_directory.h"
#include "message/message_editor.h"
#include "message/message_file.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"

namespace gm::directories::detail {

namespace {

// Carries out creating, editing and renaming for the message directory, each returning the step
// the page loop takes next. Names are typed on the status row and read back from the console's
// shared input buffer. Once the editor has had the screen, the directory is repainted and ShowPage
// returned; a refusal beeps and returns ReadKey, which leaves the list as it stands.
constexpr std::uint8_t kStatusRow = 21;
constexpr std::uint8_t kNameInputLength = 9;  // 8 characters and the CR

// What readLine took, without its CR, with the letters in upper case.
std::string typedName() {
    const auto& c = console::console;
    // inputCount includes the CR, so "ABC" counts 4 and three characters are taken. A count of 0
    // would put the end before the beginning, so callers ask nothingTyped first.
    std::string name(c.inputBuffer.begin(), c.inputBuffer.begin() + (c.inputCount - 1));
    for (char& ch : name)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return name;
}

bool nothingTyped() {
    return console::console.inputCount <= 1;
}

Step refuse() {
    console::beepAndFlush();
    return Step::ReadKey;
}

}  // namespace

void paintMessageDirectory() {
    console::paintScreen(data::MESSAGE_DIRECTORY_SCREEN);
}

Step editSelected() {
    store::DirectoryEntry* entry = selectedEntry(store::messageTable);
    if (!entry) return refuse();
    message::reviewMessage(*entry);
    // Page drawing erases in the colours it finds on the screen, so the screen records have to be
    // laid down again before ShowPage.
    paintMessageDirectory();
    return Step::ShowPage;
}

Step createByName() {
    console::setCursor(kStatusRow, 0);
    console::printText(data::NAME_PROMPT);
    console::showCursor();
    console::readLine(kNameInputLength, console::CharClass::Name);
    console::hideCursor();
    if (nothingTyped()) {
        console::clearStatusLine();
        // The list was not touched, so it needs no redrawing, and an empty name ends without a
        // beep.
        return Step::ReadKey;
    }
    const std::string name = typedName();
    // Searching before the check for space lets an existing message open even when the table is
    // full. The search also puts the mark and the cursor on the message found.
    if (store::DirectoryEntry* existing = findMessageByName(name)) {
        message::reviewMessage(*existing);
    } else if (!store::findFreeEntry(store::messageTable)) {
        // The notice stays up until the next key; repainting now would wipe it at once.
        console::setCursor(kStatusRow, data::NO_TABLE_SPACE_COLUMN);
        console::printText(data::NO_TABLE_SPACE);
        return refuse();
    } else {
        message::createMessage(name);
    }
    paintMessageDirectory();
    return Step::ShowPage;
}

Step renameSelected() {
    store::DirectoryEntry* entry = selectedEntry(store::messageTable);
    if (directoryState.directoryKind != 'M' || !entry) return refuse();
    const std::string oldPath = message::messageFilePath(store::entryBaseName(*entry));
    console::setCursor(kStatusRow, 0);
    console::printText(data::RENAME_PROMPT);
    console::readLine(kNameInputLength, console::CharClass::File);
    if (nothingTyped()) {
        console::clearStatusLine();
        return Step::ReadKey;
    }
    const std::string name = typedName();
    // The file is renamed first and the entry only after that succeeds, so a failure leaves the
    // table still naming the old file.
    if (dos::rename(oldPath, message::messageFilePath(name)) != dos::DosError::None) {
        console::clearStatusLine();
        console::setCursor(kStatusRow, 0);
        console::printText(data::RENAME_FAILED);
        return refuse();
    }
    console::clearStatusLine();
    // The name and the mark must be set before the sort. entry points to a place in the table,
    // which may hold another message once the sort has run, so it is not used afterwards.
    store::setEntryFileName(*entry, message::messageFileName(name));
    store::clearCurrentMarks(store::messageTable);
    entry->name[store::kMarkByte] = store::kCurrentMark;
    store::sortMessageTable();  // the cursor follows the entry to its new place
    return Step::ShowPage;
}

}  // namespace gm::directories::detail
