#include "tty/terminal_screen.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/screen_image.h"
#include "tty/font_cells.h"

namespace gm::tty {

namespace ModeBits = platform::ModeBits;
using platform::Video;

namespace {

constexpr int kDotColumns = 160;
constexpr int kDotRows = 100;  // the whole 200 scan lines: picture rows below the sign area too

// Bit of each braille dot (Unicode numbers them 1-8 down the left column, then the right, with
// dots 7 and 8 at the bottom): [row][column].
constexpr std::array<std::array<std::uint8_t, 2>, 4> kBrailleBit = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};

// Pixel value (0-3) of each sign dot (2x2 pixels) of the screen: the first lit pixel of its 2x2.
using DotValues = std::array<std::array<std::uint8_t, kDotColumns>, kDotRows>;

DotValues signDots(const Video& v) {
    DotValues dots{};
    bool highRes = v.modeControl() & ModeBits::kHighResGraphics;
    for (int dy = 0; dy < kDotRows; ++dy)
        for (int dx = 0; dx < kDotColumns; ++dx) {
            std::uint8_t value = 0;
            // Scans top left, top right, bottom left, bottom right and stops at the first non-zero
            // pixel, so that one wins over a higher value later in the square.
            for (int i = 0; i < 4 && !value; ++i) {
                int x = dx * 2 + (i & 1), y = dy * 2 + (i >> 1);
                if (highRes) {
                    // 640 pixels a line: this 320-pixel column covers two of them.
                    std::uint8_t b = v.peek(Video::pixelByteOffset(x, y));
                    // A byte holds four of these pairs, leftmost in the top bits: x = 5 shifts by
                    // 4 and tests bits 5 and 4. Either pixel lit gives 1.
                    value = (b >> (6 - 2 * (x & 3))) & 3 ? 1 : 0;
                } else {
                    value = v.pixel(x, y);
                }
            }
            dots[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)] = value;
        }
    return dots;
}

// A dot of a colour that none of its neighbours has: a marker such as the editor's cursor.
bool isolated(const DotValues& dots, int dy, int dx) {
    std::uint8_t value = dots[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)];
    for (int y = dy - 1; y <= dy + 1; ++y)
        for (int x = dx - 1; x <= dx + 1; ++x) {
            if ((y == dy && x == dx) || y < 0 || x < 0 || y >= kDotRows || x >= kDotColumns)
                continue;
            if (dots[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == value)
                return false;
        }
    return true;
}

// One braille cell takes one colour: a marker's if it holds one, otherwise the highest pixel value
// in it (lit dots over the frame over the length bar, with palette 0).
TermCell brailleCell(const DotValues& dots, int row, int column,
                     const std::array<std::uint8_t, 4>& palette) {
    std::array<std::array<std::uint8_t, 2>, 4> cell{};
    std::uint8_t highest = 0, marker = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 2; ++i) {
            int dy = row * 4 + j, dx = column * 2 + i;
            std::uint8_t value = dots[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)];
            cell[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = value;
            if (value > highest) highest = value;
            // Neighbours are looked up in the whole dot grid, so a dot at a cell's edge is also
            // compared with dots of the next cell. With several markers the first in row order
            // gives the colour.
            if (value && !marker && isolated(dots, dy, dx)) marker = value;
        }
    if (!highest) return TermCell{U' ', palette[0], palette[0]};
    return TermCell{brailleFor(cell), palette[marker ? marker : highest], palette[0]};
}

// A row of dots, with the characters of the PC's font drawn among them shown as text (the
// 640-pixel mode draws no characters of that size).
void composeDotRow(const Video& v, const DotValues& dots, int row,
                   const std::array<std::uint8_t, 4>& palette, TermScreen& s) {
    for (int column = 0; column < TermScreen::kColumns; ++column)
        s.at(row, column) = brailleCell(dots, row, column, palette);
    if (v.modeControl() & ModeBits::kHighResGraphics) return;
    const std::array<FontCharacter, TermScreen::kColumns> found = fontCharactersInRow(v, row);
    for (int column = 0; column + 1 < TermScreen::kColumns; ++column) {
        const FontCharacter& f = found[static_cast<std::size_t>(column)];
        if (!f.ch) continue;
        s.at(row, column) = TermCell{f.ch, palette[f.value & 3], palette[0]};
        s.at(row, column + 1) = TermCell{U' ', palette[0], palette[0]};
    }
}

void composeGraphics(const Video& v, TermScreen& s) {
    std::array<std::uint8_t, 4> palette = platform::graphicsPalette(v.colourSelect());
    if (v.modeControl() & ModeBits::kHighResGraphics)
        palette = {0, static_cast<std::uint8_t>(v.colourSelect() & 0x0F), 0, 0};
    DotValues dots = signDots(v);
    for (int row = 0; row < TermScreen::kSignRows; ++row) composeDotRow(v, dots, row, palette, s);
    for (int row = TermScreen::kSignRows; row < TermScreen::kRows; ++row) {
        // A row the text services left alone holds only drawing (a picture's tagline): its dots.
        bool hasText = false;
        for (int column = 0; column < 40 && !hasText; ++column)
            hasText = v.graphicsText(row, column).colour != 0;
        if (!hasText) {
            composeDotRow(v, dots, row, palette, s);
            continue;
        }
        for (int column = 0; column < 40; ++column) {
            const platform::GraphicsTextCell& g = v.graphicsText(row, column);
            TermCell cell{U' ', palette[0], palette[0]};
            if (g.colour) cell = TermCell{g.code, palette[g.colour & 3], palette[0]};
            s.at(row, column * 2) = cell;
            s.at(row, column * 2 + 1) = TermCell{U' ', cell.bg, cell.bg};
        }
    }
}

void composeText(const Video& v, platform::Nanos t, TermScreen& s) {
    std::uint8_t mc = v.modeControl();
    int cols = (mc & ModeBits::kHighResText) ? 80 : 40;
    int width = TermScreen::kColumns / cols;
    std::size_t pageSize = cols == 80 ? platform::kTextPageSize : platform::kTextPageSize / 2;
    std::size_t base = static_cast<std::size_t>(v.displayPage()) * pageSize;
    bool blinkOn = platform::characterBlinkOn(t);
    for (int row = 0; row < TermScreen::kRows; ++row)
        for (int col = 0; col < cols; ++col) {
            // Each character is followed by its attribute byte: with 80 columns, row 2, column 5
            // is at base + 330 and its attribute at base + 331.
            std::size_t at = base + static_cast<std::size_t>((row * cols + col) * 2);
            auto [fg, bg] = platform::textColours(v.peek(at + 1), mc, blinkOn);
            TermCell cell{platform::cp437ToUnicode(v.peek(at)), fg, bg};
            s.at(row, col * width) = cell;
            if (width == 2) s.at(row, col * width + 1) = TermCell{U' ', bg, bg};
        }
    if (platform::cursorVisible(v)) {
        platform::CursorPos c = v.cursorPosition(v.displayPage());
        if (c.row < 25 && c.column < cols) {
            s.cursorShown = true;
            s.cursorRow = c.row;
            s.cursorColumn = c.column * width;
            platform::CursorShape shape = v.cursorShape();
            int end = std::min(shape.end & 0x1F, 7);
            s.blockCursor = end - (shape.start & 0x07) + 1 > 4;
        }
    }
}

}  // namespace

// Any non-zero value counts as lit. Top left and bottom right give 0x01 | 0x80, hence U+2881.
char32_t brailleFor(const std::array<std::array<std::uint8_t, 2>, 4>& dots) {
    char32_t bits = 0;
    for (std::size_t j = 0; j < 4; ++j)
        for (std::size_t i = 0; i < 2; ++i)
            if (dots[j][i]) bits |= kBrailleBit[j][i];
    return U'\u2800' + bits;
}

TermScreen composeScreen(const Video& v, platform::Nanos t) {
    TermScreen s;
    for (TermCell& c : s.cells) c = TermCell{U' ', 0, 0};
    std::uint8_t mc = v.modeControl();
    if (!(mc & ModeBits::kEnable)) return s;  // display blanked
    if (mc & ModeBits::kGraphics)
        composeGraphics(v, s);
    else
        composeText(v, t, s);
    return s;
}

// Aims inside the 8 x 8 square of the cell: column 10, row 3 becomes 82, 28. Cells outside the
// screen are clamped to its edge first.
DriverPoint driverPointForCell(int column, int row) {
    constexpr int kCell = 8;
    return {std::clamp(column, 0, TermScreen::kColumns - 1) * kCell + 2,
            std::clamp(row, 0, TermScreen::kRows - 1) * kCell + 4};
}

}  // namespace gm::tty
