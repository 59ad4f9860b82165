/*
 * Helpers around a text selection screen shown over a graphics one. KeptGraphicsScreen records the
 * display when constructed and puts it back when destroyed, so its lifetime must enclose all
 * drawing of the other screen. The rest show a message and wait for a key, read a file up to a
 * size limit, and fetch the line last typed at the console.
 */
#include "graphic_library/selection_screen.h"

#include <cctype>

#include "console/console.h"
#include "data/library_screens.h"
#include "simulator/sign_screen.h"

namespace gm::graphics::library {

KeptGraphicsScreen::KeptGraphicsScreen()
    : mode_(bios::videoMode()), cursor_(bios::cursorPosition()), cursorShape_(bios::cursorShape()) {
    bios::saveVideoMemory(memory_);
}

KeptGraphicsScreen::~KeptGraphicsScreen() {
    if (mode_ == 3) return;  // a text screen stays as the selection screen left it
    // The mode is set first because a BIOS mode set blanks the screen and resets palette and
    // cursor; anything restored earlier would be lost.
    bios::setVideoMode(mode_);
    // The mode-control value follows the mode given back: whoever set the graphics mode (the
    // sign screen) may not have noted it.
    console::console.videoModeControl = 0x02;
    simulator::selectPalette0();
    bios::restoreVideoMemory(memory_);
    bios::setCursorShape(cursorShape_);
    console::setCursor(cursor_.row, cursor_.column);
    console::displayOn();
}

void clearRow(std::uint8_t row, std::uint8_t attribute) {
    console::setCursor(row, 0);
    bios::writeCharAttr(' ', attribute, 80);
}

Next showMessage(std::string_view text, std::uint8_t column) {
    console::setCursor(data::LibraryPlace::kMessageRow, column);
    console::printText(text);
    const std::uint16_t key = console::readKey();
    clearRow(data::LibraryPlace::kMessageRow, data::LibraryColour::kMessage);
    return console::charOf(key) == console::Char::Esc ? Next::Editor : Next::List;
}

// Returns at most `most` bytes and gives no sign when the file is longer. A read error closes the
// handle and discards what was read so far.
dos::DosResult<std::vector<std::uint8_t>> readWholeFile(std::string_view path, std::size_t most) {
    dos::DosResult<std::uint16_t> handle = dos::open(path, dos::OpenMode::Read);
    if (!handle) return handle.error();
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 4096> chunk{};
    while (bytes.size() < most) {
        // With `most` at 5000 the first request is for 4096 bytes and, if that is filled, the next
        // for 904.
        const std::size_t want = std::min(chunk.size(), most - bytes.size());
        dos::DosResult<std::uint16_t> got = dos::read(*handle, std::span(chunk).first(want));
        if (!got) {
            dos::close(*handle);
            return got.error();
        }
        if (*got == 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + *got);
    }
    dos::close(*handle);
    return bytes;
}

std::string typedUpper() {
    const auto& c = console::console;
    std::string s;
    // The count includes the closing CR, which is left out here: a count of 4 gives three
    // characters, while 0 and 1 both give an empty string.
    for (int i = 0; i + 1 < c.inputCount; ++i)
        s.push_back(static_cast<char>(std::toupper(c.inputBuffer[static_cast<std::size_t>(i)])));
    return s;
}

}  // namespace gm::graphics::library
