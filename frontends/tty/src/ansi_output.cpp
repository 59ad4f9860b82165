#include "tty/ansi_output.h"

#include <array>

#include "platform/cp437.h"
#include "platform/screen_image.h"

namespace gm::tty {

namespace {

// ANSI colour numbers of the CGA colours 0-7 (ANSI orders red before blue).
constexpr std::array<int, 8> kAnsiOfCga = {0, 4, 2, 6, 1, 5, 3, 7};

void appendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

void moveTo(std::string& out, int row, int column) {
    out += "\x1b[";
    appendNumber(out, row + 1);
    out += ';';
    appendNumber(out, column + 1);
    out += 'H';
}

void appendColour(std::string& out, std::uint8_t colour, bool background, ColourDepth depth) {
    colour &= 0x0F;
    if (depth == ColourDepth::TrueColour) {
        const platform::Rgb& c = platform::kCgaColours[colour];
        out += background ? "48;2;" : "38;2;";
        appendNumber(out, c.r);
        out += ';';
        appendNumber(out, c.g);
        out += ';';
        appendNumber(out, c.b);
        return;
    }
    int base = (colour & 8) ? (background ? 100 : 90) : (background ? 40 : 30);
    appendNumber(out, base + kAnsiOfCga[colour & 7]);
}

// Characters a terminal may draw wider than one cell (symbols some fonts show as emoji): the
// cursor is placed again after them so that a wide one cannot shift the rest of the row.
bool mayBeWide(char32_t c) {
    if (c < 0x2190) return false;
    if (c >= 0x2500 && c <= 0x259F) return false;  // box drawing and blocks
    if (c >= 0x2800 && c <= 0x28FF) return false;  // braille
    return true;
}

}  // namespace

std::string sgrColours(std::uint8_t fg, std::uint8_t bg, ColourDepth depth) {
    std::string out;
    appendColour(out, fg, false, depth);
    out += ';';
    appendColour(out, bg, true, depth);
    return out;
}

std::string drawScreen(const TermScreen* shown, const TermScreen& next, ColourDepth depth) {
    std::string out;
    bool changed = false;
    int atRow = -1, atColumn = -1;  // where the terminal's cursor is, -1 when not known
    int fg = -1, bg = -1;
    for (int row = 0; row < TermScreen::kRows; ++row)
        for (int column = 0; column < TermScreen::kColumns; ++column) {
            const TermCell& cell = next.at(row, column);
            if (shown && shown->at(row, column) == cell) continue;
            if (!changed) {
                out += "\x1b[?25l";  // no cursor flickering over the cells as they are written
                changed = true;
            }
            if (row != atRow || column != atColumn) moveTo(out, row, column);
            if (cell.fg != fg || cell.bg != bg) {
                out += "\x1b[0;" + sgrColours(cell.fg, cell.bg, depth) + "m";
                fg = cell.fg;
                bg = cell.bg;
            }
            platform::appendUtf8(out, cell.ch < U' ' ? U' ' : cell.ch);
            atRow = row;
            atColumn = mayBeWide(cell.ch) ? -1 : column + 1;
        }
    if (!shown || shown->blockCursor != next.blockCursor)
        out += next.blockCursor ? "\x1b[1 q" : "\x1b[3 q";  // blinking block or underline
    if (next.cursorShown) {
        bool moved = !shown || !shown->cursorShown || shown->cursorRow != next.cursorRow ||
                     shown->cursorColumn != next.cursorColumn;
        if (changed || moved) moveTo(out, next.cursorRow, next.cursorColumn);
        if (changed || !shown || !shown->cursorShown) out += "\x1b[?25h";
    } else if (!changed && (!shown || shown->cursorShown)) {
        out += "\x1b[?25l";
    }
    return out;
}

}  // namespace gm::tty
