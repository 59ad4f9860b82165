// The text area: buffer cell i at row 10 + i / 40, column i % 40.

#include <algorithm>
#include <array>

#include "data/code_marks.h"
#include "data/message_codes.h"
#include "data/message_editor_screen.h"
#include "message/editor_state.h"
#include "platform/pc.h"

namespace gm::message::editor {

namespace {

constexpr std::uint8_t kCharacterColour = 3;
constexpr std::uint8_t kCursorColour = 2;
constexpr std::uint8_t kFaceSymbol = 0x02;       // the cursor standing after the end of the text
constexpr std::uint8_t kPanelEndMark = 0x98;     // how 0Dh is shown
constexpr std::uint8_t kSpaceCursorMark = 0x99;  // a space under the cursor
constexpr std::size_t kOddBank = 0x2000;

int cellRow(std::size_t i) {
    return data::EDITOR_TEXT_TOP_ROW + static_cast<int>(i / 40);
}
int cellColumn(std::size_t i) {
    return static_cast<int>(i % 40);
}

void drawCharacter(std::size_t i, std::uint8_t ch, std::uint8_t colour) {
    bios::setCursorPosition(static_cast<std::uint8_t>(cellRow(i)),
                            static_cast<std::uint8_t>(cellColumn(i)));
    bios::writeCharAttr(ch, colour);
}

// The mark straight into the cell: the pattern call records the stand-in for text dumps, then the
// two mark colours are written into video memory, two bytes (eight pixels) a scan line.
void drawMark(std::size_t i, std::uint8_t code, bool cursorCell) {
    const data::CodeMark& mark = data::codeMark(code);
    const int row = cellRow(i), column = cellColumn(i);
    bios::drawCellPattern(row, column, mark.rows,
                          cursorCell ? kCursorColour : data::MARK_COLOUR_SYMBOL, mark.standIn);
    if (cursorCell) return;
    for (int y = 0; y < 8; ++y) {
        const int scanLine = row * 8 + y;
        const std::size_t offset = (scanLine & 1 ? kOddBank : 0) +
                                   static_cast<std::size_t>(scanLine >> 1) * 80 +
                                   static_cast<std::size_t>(column) * 2;
        std::array<std::uint8_t, 2> bytes{};
        for (int x = 0; x < 8; ++x) {
            const auto pixel = static_cast<unsigned>(mark.colourAt(y, x));
            bytes[static_cast<std::size_t>(x / 4)] |=
                static_cast<std::uint8_t>(pixel << (6 - 2 * (x % 4)));
        }
        bios::copyToVideo(offset, bytes);
    }
}

}  // namespace

void drawCell(std::size_t i) {
    if (i >= kMaxRecordLength) return;
    const bool cursorCell = i == state.cursor;
    const std::uint8_t b = state.buffer[i];
    if (b == 0x00) {
        if (cursorCell)
            drawCharacter(i, kFaceSymbol, kCursorColour);
        else
            drawEmptyCell(i);
    } else if (b == ' ') {
        if (cursorCell)
            drawMark(i, kSpaceCursorMark, true);
        else
            drawEmptyCell(i);
    } else if (b == data::END_OF_PANEL) {
        drawMark(i, kPanelEndMark, cursorCell);
    } else if (data::hasCodeMark(b)) {
        drawMark(i, b, cursorCell);
    } else {
        drawCharacter(i, b, cursorCell ? kCursorColour : kCharacterColour);
    }
}

void drawEmptyCell(std::size_t i) {
    if (i < kMaxRecordLength) drawCharacter(i, ' ', 0);
}

void moveCursor(std::size_t to) {
    const std::size_t from = state.cursor;
    state.cursor = to;
    drawCell(from);
    drawCell(to);
}

void clearTextArea() {
    state.buffer.fill(0);
    for (std::size_t i = 0; i < kMaxRecordLength; ++i) drawEmptyCell(i);
}

}  // namespace gm::message::editor
