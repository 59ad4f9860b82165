// Text through DOS console output: written at the cursor in the colours already on the screen.

#include "console/console.h"

namespace gm::console {

// One short of the 80 columns, so that printing it from column 0 does not wrap the cursor to the
// next row.
const std::string_view BLANK_LINE =
    "                                                                               ";
static_assert(
    sizeof("                                                                               ") - 1 ==
    79);

void printText(std::string_view text) {
    dos::writeString(text);
}

void printTextAt(std::uint8_t row, std::uint8_t column, std::string_view text) {
    setCursor(row, column);
    printText(text);
}

void printChar(std::uint8_t ch) {
    dos::writeChar(ch);
}

// Takes the highest four bits first, keeping leading zeros: 0x01AF prints as 01AF.
void printHexWordAtTopLeft(std::uint16_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    setCursor(0, 0);
    for (int shift = 12; shift >= 0; shift -= 4)
        printChar(static_cast<std::uint8_t>(kDigits[(value >> shift) & 0xF]));
}

// Column 79 is not cleared, and the colours of the row remain.
void clearStatusLine() {
    setCursor(21, 0);
    printText(BLANK_LINE);
}

// Acts on the cell under the cursor, which does not advance; the attribute is the high byte of the
// word read.
void putCharKeepingColour(std::uint8_t ch) {
    auto attribute = static_cast<std::uint8_t>(bios::readCharAttr(console.displayPage) >> 8);
    bios::writeCharAttr(ch, attribute, 1, console.displayPage);
}

}  // namespace gm::console
