// A message's cell in the directory list: name, date and time of its file.

#include <cstdio>

#include "console/console.h"
#include "directories/message_directory.h"

namespace gm::directories {

namespace {
constexpr std::uint8_t kDateOffset = 9;
constexpr std::uint8_t kTimeOffset = 18;

void printPlain(std::string_view text) {
    for (char c : text) console::printChar(static_cast<std::uint8_t>(c));
}
}  // namespace

std::string entryDateText(std::uint16_t packedDate) {
    unsigned month = (packedDate >> 5) & 0x0F, day = packedDate & 0x1F;
    unsigned year = 1980 + (packedDate >> 9);
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%02u", month, day, year % 100);
    return text;
}

std::string entryTimeText(std::uint16_t packedTime) {
    unsigned hour = packedTime >> 11, minute = (packedTime >> 5) & 0x3F;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u", hour, minute);
    return text;
}

void printMessageCell(const store::DirectoryEntry& entry) {
    const bios::CursorPos at = console::console.cursorPosition;
    // Character by character: a DOS file name may hold a "$", which would end a console text.
    printPlain(store::entryBaseName(entry).substr(0, 8));
    console::setCursor(at.row, static_cast<std::uint8_t>(at.column + kDateOffset));
    printPlain(entryDateText(entry.date));
    console::setCursor(at.row, static_cast<std::uint8_t>(at.column + kTimeOffset));
    printPlain(entryTimeText(entry.time));
}

}  // namespace gm::directories
