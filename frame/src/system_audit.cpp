// SYSTEM AUDIT: what the station holds and how much RAMDISK memory is left.

#include <string>

#include "console/console.h"
#include "frame/system_screens.h"
#include "screens/system_screens.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"
#include "texts/startup_texts.h"

namespace gm::frame {

namespace {

// Entries in use as the store counts them: a time word or a record. A message saved or stamped at
// midnight has a time word of 0 and is held all the same.
int entriesInUse(const store::DirectoryTable& table) {
    int count = 0;
    for (const store::DirectoryEntry& e : table.entries) count += store::entryInUse(e);
    return count;
}

int definedGraphics(const store::GraphicTable& table) {
    int count = 0;
    for (const store::GraphicEntry& e : table.entries) count += store::graphicDefined(e);
    return count;
}

void printAuditValues() {
    console::printTextAt(7, 43, data::VERSION_TEXT);
    console::printTextAt(9, 50, std::to_string(entriesInUse(store::messageTable)));
    console::printTextAt(10, 50, std::to_string(entriesInUse(store::sequenceTable)));
    console::printTextAt(11, 50, std::to_string(definedGraphics(store::graphicTable)));
    console::printTextAt(
        13, 38,
        std::to_string(static_cast<unsigned>(store::freeBlockCount()) * store::kBlockSize) +
            std::string(data::AUDIT_BYTES_TEXT));
}

}  // namespace

void systemAudit() {
    console::paintScreen(data::AUDIT_SCREEN);
    for (;;) {
        printAuditValues();
        std::uint8_t ch = console::charOf(console::readKey());  // Ctrl-C quits there
        if (ch == console::Char::Enter || ch == console::Char::Esc) return;
        console::beepAndFlush();
    }
}

}  // namespace gm::frame
