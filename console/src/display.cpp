// Video mode, display enable and the text cursor.

#include "console/console.h"
#include "console/program_state.h"

namespace gm::console {

namespace {

constexpr std::uint16_t kModeControlPort = 0x3D8;
constexpr std::uint8_t kDisplayEnable = 0x08;
constexpr std::uint8_t kLastRow = 24;

// The mode is asked from the BIOS, so the width follows the mode really set, not videoModeControl.
std::uint8_t screenColumns() {
    std::uint8_t mode = bios::videoMode();
    return mode == 1 || mode == 4 ? 40 : 80;
}

}  // namespace

void setTextMode() {
    bios::setVideoMode(3);
    console.videoModeControl = 0x01;
}

void displayOn() {
    pc::out(kModeControlPort, static_cast<std::uint8_t>(console.videoModeControl | kDisplayEnable));
}

// Clears only the enable bit: in text mode the port gets 01h here and 09h from displayOn.
void displayOffForPainting() {
    if (isSet(diagnosticMode)) {
        displayOn();
        return;
    }
    pc::out(kModeControlPort,
            static_cast<std::uint8_t>(console.videoModeControl & ~kDisplayEnable));
}

void setCursor(std::uint8_t row, std::uint8_t column) {
    bios::setCursorPosition(row, column, console.displayPage);
    console.cursorPosition = bios::CursorPos{row, column};
}

void hideCursor() {
    bios::CursorShape shape = bios::cursorShape();
    shape.start = static_cast<std::uint8_t>(shape.start | 0x18);
    bios::setCursorShape(shape);
}

void showCursor() {
    bios::CursorShape shape = bios::cursorShape();
    shape.start = static_cast<std::uint8_t>(shape.start & 0x07);
    bios::setCursorShape(shape);
}

void cursorRight() {
    // Read from the BIOS, because printed text moves the cursor without updating
    // console.cursorPosition.
    bios::CursorPos at = bios::cursorPosition(console.displayPage);
    std::uint8_t columns = screenColumns();
    // In a 40-column mode, column 39 of row 3 leads to column 0 of row 4; on row 24 the cursor
    // stays.
    if (at.column + 1 < columns) {
        setCursor(at.row, static_cast<std::uint8_t>(at.column + 1));
    } else if (at.row < kLastRow) {
        setCursor(static_cast<std::uint8_t>(at.row + 1), 0);
    }
}

void cursorLeft() {
    bios::CursorPos at = bios::cursorPosition(console.displayPage);
    if (at.column > 0) {
        setCursor(at.row, static_cast<std::uint8_t>(at.column - 1));
    } else if (at.row > 0) {
        setCursor(static_cast<std::uint8_t>(at.row - 1),
                  static_cast<std::uint8_t>(screenColumns() - 1));
    }
}

// Assumes 80 columns: 4 cells from column 78 cover 78 and 79, then 0 and 1 of the next row. Cells
// beyond row 24 are dropped.
void recolourSpan(bios::CursorPos start, std::uint16_t cells, std::uint8_t attribute) {
    console.highlightAttribute = attribute;
    console.spanLength = cells;
    std::uint8_t row = start.row, column = start.column;
    for (std::uint16_t i = 0; i < cells && row <= kLastRow; ++i) {
        // The BIOS reads and writes at the cursor, so it has to be moved to each cell first.
        setCursor(row, column);
        auto ch = static_cast<std::uint8_t>(bios::readCharAttr(console.displayPage) & 0xFF);
        bios::writeCharAttr(ch, attribute, 1, console.displayPage);
        if (++column >= 80) {
            column = 0;
            ++row;
        }
    }
    setCursor(start.row, start.column);
    hideCursor();
}

}  // namespace gm::console
