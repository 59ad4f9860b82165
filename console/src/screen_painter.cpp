// The screen painter: a screen record list onto a freshly cleared text screen.

#include "console/console.h"
#include "console/program_state.h"

namespace gm::console {

namespace {

constexpr std::uint8_t kLastRow = 24;
constexpr std::uint8_t kColumns = 80;

// Bit 7 of the attribute is cleared: with blinking off it would give a bright background, which
// the screens never ask for (backgrounds 8-15 show as 0-7).
std::uint8_t attributeOf(const ScreenRecord& r) {
    return static_cast<std::uint8_t>(((r.background << 4) + r.foreground) & 0x7F);
}

void paintRecord(const ScreenRecord& r) {
    std::uint8_t attribute = attributeOf(r);
    std::uint8_t row = r.row, column = r.column;
    for (char c : r.text) {
        if (c == '$') break;
        if (row > kLastRow) break;
        setCursor(row, column);
        auto ch = static_cast<std::uint8_t>(c);
        if (ch == 0x00)
            ch = static_cast<std::uint8_t>(bios::readCharAttr(console.displayPage) & 0xFF);
        bios::writeCharAttr(ch, attribute, 1, console.displayPage);
        if (++column >= kColumns) {
            column = 0;
            ++row;
        }
    }
}

}  // namespace

void paintScreen(ScreenRecordList list) {
    setTextMode();
    displayOffForPainting();
    for (const ScreenRecord& r : list) {
        if (r.row == kEndOfList) break;
        paintRecord(r);
    }
    if (!isSet(diagnosticMode)) hideCursor();
    displayOn();
}

}  // namespace gm::console
