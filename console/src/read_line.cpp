// Line input with a character class.

#include <algorithm>

#include "console/console.h"

namespace gm::console {

void readLine(std::uint8_t maxLength, std::uint8_t characterClass) {
    // The buffer holds at most 98 bytes, the CR included; at least the CR must fit.
    maxLength = std::clamp<std::uint8_t>(maxLength, 1,
                                         static_cast<std::uint8_t>(console.inputBuffer.size()));
    console.inputCount = 0;
    console.inputMaxLength = maxLength;
    console.inputClass = characterClass;
    for (;;) {
        // Type-ahead is dropped before every character: DOS 0Ch with function 07h.
        std::uint8_t ch = dos::flushAndInput(0x07).value_or(0);
        if (ch == Char::CtrlC) quitProgram();
        if (ch == 0x00) {  // an extended key; the flush drops its scan code
            beepAndFlush();
            continue;
        }
        if (ch == Char::Esc) {
            console.inputCount = 0;
            return;
        }
        if (ch == Char::Backspace) {
            if (console.inputCount == 0) {
                beepAndFlush();
            } else {
                --console.inputCount;
                printText("\b \b");
            }
            continue;
        }
        if (ch == Char::Enter) {
            console.inputBuffer[console.inputCount++] = Char::Enter;
            return;
        }
        if (console.inputCount >= maxLength - 1 || !classAccepts(characterClass, ch)) {
            beepAndFlush();
            continue;
        }
        std::uint8_t stored = storedCharacter(characterClass, ch);
        console.inputBuffer[console.inputCount++] = stored;
        printChar(stored);
    }
}

}  // namespace gm::console
