// Stand-in for the console primitives and the program's exits while their library is not built:
// only what the data store calls, each reduced to the BIOS and DOS steps that tests observe
// (text mode, painted cells, text at the cursor, key reads, bells, the value at the top left, the
// way the program ended). Left out of the build once the console library exists.

#include <cstdio>

#include "platform/pc.h"
// console.h uses the platform's types without including them.
#include "console/console.h"
#include "console/internal_error.h"

namespace gm::console {

void setTextMode() { bios::setVideoMode(3); }

void paintScreen(ScreenRecordList list) {
    setTextMode();
    for (const ScreenRecord& r : list) {
        std::uint8_t row = r.row, column = r.column;
        auto attr = static_cast<std::uint8_t>((r.background * 16 + r.foreground) & 0x7F);
        for (char c : r.text) {
            bios::setCursorPosition(row, column);
            auto ch = static_cast<std::uint8_t>(c);
            if (ch == 0) ch = static_cast<std::uint8_t>(bios::readCharAttr() & 0xFF);
            bios::writeCharAttr(ch, attr);
            if (++column == 80) column = 0, ++row;
        }
    }
}

std::uint16_t readKey() {
    std::uint16_t key = bios::waitKey();
    if ((key & 0xFF) == 0x03) quitProgram();
    return key;
}

void flushKeyboard() { dos::flushKeyboard(); }

void beepAndFlush() {
    dos::directOutput(0x07);
    flushKeyboard();
}

void printText(std::string_view text) { dos::writeString(text); }

void printHexWordAtTopLeft(std::uint16_t value) {
    bios::setCursorPosition(0, 0);
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", value);
    dos::writeString(digits);
}

}  // namespace gm::console

namespace gm {

void restoreVectorsAndExit(int status) { dos::terminate(status); }

void quitProgram() {
    console::setTextMode();
    restoreVectorsAndExit(0);
}

void internalError(int code, std::uint16_t value) {
    console::setTextMode();
    console::printHexWordAtTopLeft(value);
    pc::noteInternalError(code);
    restoreVectorsAndExit(1);
}

}  // namespace gm
