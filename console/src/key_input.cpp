// The key reader, the keyboard flush, the beep and the yes/no question.

#include "console/console.h"

namespace gm::console {

std::uint16_t readKey() {
    std::uint16_t key = bios::waitKey(0x00);
    console.shiftState = bios::shiftFlags();
    if (charOf(key) == Char::CtrlC) quitProgram();
    return key;
}

void flushKeyboard() {
    dos::flushKeyboard();
}

void beepAndFlush() {
    dos::directOutput(0x07);
    flushKeyboard();
}

bool confirm(std::string_view question) {
    printText(question);
    for (;;) {
        // A checking read: Ctrl-C reaches the INT 23h handler, which quits.
        std::uint8_t ch = dos::readCharNoEcho();
        if (ch == 'y' || ch == 'Y') {
            printChar('Y');
            return true;
        }
        if (ch == 'n' || ch == 'N' || ch == Char::Esc) return false;
        beepAndFlush();
    }
}

}  // namespace gm::console
