/*
 * Turns emulated CGA video memory into an RGB picture, rows of text or attributes, and a PNG file.
 * renderScreen() uses the mode control bits to choose a blank, graphics or text picture, drawn 640
 * by 400. The helpers deal in colour numbers 0 to 15, which become RGB at the last step through
 * kCgaColours. Blinking depends on the time passed in and on no stored state, so the same memory,
 * registers and time give the same picture.
 */
#include "platform/screen_image.h"

#include <png.h>

#include <cstdio>

#include "platform/cp437.h"
#include "platform/fonts.h"

namespace gm::platform {

// Indexed by colour number: bit 0 is blue, bit 1 green, bit 2 red and bit 3 bright. Entry 6 leaves
// the pattern, with green halved to 55h to give brown and not dark yellow.
const std::array<Rgb, 16> kCgaColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

namespace {

// Whole frames since time zero; the division drops the part of a frame already begun.
std::int64_t frameIndex(Nanos t) {
    return t.count() / kFramePeriod.count();
}

// Pixels take three bytes each, in rows without padding, so (2, 1) starts at byte (kWidth + 2) *
// 3. Nothing is clipped: the caller must keep the rectangle inside the image.
void fill(ScreenImage& out, int x, int y, int w, int h, Rgb c) {
    for (int yy = y; yy < y + h; ++yy) {
        std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(yy) * ScreenImage::kWidth +
                                    static_cast<std::size_t>(x)) *
                                   3];
        for (int xx = 0; xx < w; ++xx, p += 3) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
}

void putPixel(ScreenImage& out, int x, int y, Rgb c) {
    std::uint8_t* p =
        &out.rgb[(static_cast<std::size_t>(y) * ScreenImage::kWidth + static_cast<std::size_t>(x)) *
                 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

void renderText(const Video& v, Nanos t, ScreenImage& out) {
    std::uint8_t mc = v.modeControl();
    int cols = (mc & ModeBits::kHighResText) ? 80 : 40;
    // Cells are 8 pixels wide with 80 columns and 16 with 40, so both fill the width.
    int cellWidth = 640 / cols;
    int page = v.displayPage();
    bool blink = characterBlinkOn(t);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < cols; ++col) {
            // A cell is two bytes, character then attribute, and a 40-column page takes half the
            // space of an 80-column one. On page 0 with 80 columns, row 1, column 2 is at (80 + 2)
            // * 2 = 164.
            std::size_t at =
                static_cast<std::size_t>(page) * (cols == 80 ? kTextPageSize : kTextPageSize / 2) +
                static_cast<std::size_t>((row * cols + col) * 2);
            std::uint8_t ch = v.peek(at), attr = v.peek(at + 1);
            auto [fg, bg] = textColours(attr, mc, blink);
            const Glyph8x16& g = glyph8x16(ch);
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < cellWidth; ++x) {
                    // Maps x to one of eight glyph bits, 80h being the leftmost. In a 16-pixel
                    // cell, x = 0 and 1 both test 80h, and x = 15 tests 01h.
                    bool on = g[static_cast<std::size_t>(y)] & (0x80 >> (x * 8 / cellWidth));
                    putPixel(out, col * cellWidth + x, row * 16 + y, kCgaColours[on ? fg : bg]);
                }
            }
        }
    }
    if (cursorVisible(v) && cursorBlinkOn(t)) {
        CursorPos c = v.cursorPosition(static_cast<std::uint8_t>(page));
        if (c.row < 25 && c.column < cols) {
            std::size_t at =
                static_cast<std::size_t>(page) * (cols == 80 ? kTextPageSize : kTextPageSize / 2) +
                static_cast<std::size_t>((c.row * cols + c.column) * 2);
            // Blink is passed as on, so the cursor keeps the cell's own foreground even while a
            // blinking character is hidden.
            auto [fg, bg] = textColours(v.peek(at + 1), mc, true);
            (void)bg;
            CursorShape s = v.cursorShape();
            // Cursor lines run from 0 to 7 and are doubled to fit the 16-row cell: start 6 and end
            // 7 fill rows 12 to 15. A larger end is cut to 7, and cursorVisible() has already
            // ruled out a start after the end.
            int start = s.start & 0x07, end = std::min<int>(s.end & 0x1F, 7);
            fill(out, c.column * cellWidth, c.row * 16 + start * 2, cellWidth,
                 (end - start + 1) * 2, kCgaColours[fg]);
        }
    }
}

void renderGraphics(const Video& v, ScreenImage& out) {
    std::uint8_t mc = v.modeControl();
    if (mc & ModeBits::kHighResGraphics) {
        Rgb on = kCgaColours[v.colourSelect() & 0x0F];
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) {
                // The offset helper counts x in 320-pixel units, hence the halving; eight one-bit
                // pixels fill the byte that holds four two-bit ones.
                std::uint8_t b = v.peek(Video::pixelByteOffset(x / 2, y));
                bool lit = b & (0x80 >> (x & 7));
                Rgb c = lit ? on : kCgaColours[0];
                putPixel(out, x, y * 2, c);
                putPixel(out, x, y * 2 + 1, c);
            }
        return;
    }
    auto palette = graphicsPalette(v.colourSelect());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            Rgb c = kCgaColours[palette[v.pixel(x, y)]];
            // Each pixel becomes a 2 by 2 block, taking 320 by 200 up to 640 by 400.
            fill(out, x * 2, y * 2, 2, 2, c);
        }
}

}  // namespace

// On for frames 0 to 7, off for 8 to 15, then repeating.
bool cursorBlinkOn(Nanos t) {
    return (frameIndex(t) / 8) % 2 == 0;
}
// On for 16 frames and off for 16, half the cursor's rate.
bool characterBlinkOn(Nanos t) {
    return (frameIndex(t) / 16) % 2 == 0;
}

bool cursorVisible(const Video& v) {
    CursorShape s = v.cursorShape();
    if ((s.start & 0x60) == 0x20) return false;  // cursor disabled
    if (s.start & 0x18) return false;            // start line below the cell
    return (s.start & 0x07) <= (s.end & 0x1F);
}

// Bit 20h chooses colours 3, 5, 7 over 2, 4, 6; bit 10h adds 8 to those three, and the low four
// bits are entry 0. A value of 30h gives 0, 11, 13, 15.
std::array<std::uint8_t, 4> graphicsPalette(std::uint8_t colourSelect) {
    std::uint8_t bright = (colourSelect & 0x10) ? 8 : 0;
    std::uint8_t bg = colourSelect & 0x0F;
    if (colourSelect & 0x20)
        return {bg, static_cast<std::uint8_t>(3 + bright), static_cast<std::uint8_t>(5 + bright),
                static_cast<std::uint8_t>(7 + bright)};
    return {bg, static_cast<std::uint8_t>(2 + bright), static_cast<std::uint8_t>(4 + bright),
            static_cast<std::uint8_t>(6 + bright)};
}

std::pair<std::uint8_t, std::uint8_t> textColours(std::uint8_t attr, std::uint8_t modeControl,
                                                  bool blinkOn) {
    std::uint8_t fg = attr & 0x0F;
    std::uint8_t bg = (attr >> 4) & 0x0F;
    // In blink mode attribute bit 80h means blinking, which leaves eight background colours;
    // otherwise it brightens the background. 9Eh is 14 on 1 with blink mode and 14 on 9 without.
    // Hiding works by giving the character its background colour.
    if (modeControl & ModeBits::kBlink) {
        bg &= 0x07;
        if ((attr & 0x80) && !blinkOn) fg = bg;
    }
    return {fg, bg};
}

void renderScreen(const Video& v, Nanos t, ScreenImage& out) {
    std::uint8_t mc = v.modeControl();
    if (!(mc & ModeBits::kEnable)) {
        // The buffer may still hold an earlier picture, so a disabled display has to be painted
        // black.
        fill(out, 0, 0, ScreenImage::kWidth, ScreenImage::kHeight, kCgaColours[0]);
        return;
    }
    if (mc & ModeBits::kGraphics)
        renderGraphics(v, out);
    else
        renderText(v, t, out);
}

std::vector<std::string> screenTextRows(const Video& v) {
    std::vector<std::string> rows;
    bool graphics = v.modeControl() & ModeBits::kGraphics;
    // Graphics screens are read as a 40-column grid through graphicsText(). Rows are UTF-8, so a
    // row can have more bytes than columns.
    int cols = graphics ? 40 : v.columns();
    for (int row = 0; row < 25; ++row) {
        std::string line;
        for (int col = 0; col < cols; ++col) {
            if (graphics)
                appendUtf8(line, v.graphicsText(row, col).code);
            else
                appendUtf8(line, cp437ToUnicode(v.textChar(v.displayPage(), row, col)));
        }
        rows.push_back(std::move(line));
    }
    return rows;
}

// Uses the same grid as screenTextRows(), so an entry belongs to the character at that row and
// column. In graphics modes it holds the cell's colour, not a text attribute.
std::vector<std::vector<std::uint8_t>> screenAttributeRows(const Video& v) {
    std::vector<std::vector<std::uint8_t>> rows;
    bool graphics = v.modeControl() & ModeBits::kGraphics;
    int cols = graphics ? 40 : v.columns();
    for (int row = 0; row < 25; ++row) {
        std::vector<std::uint8_t> line;
        for (int col = 0; col < cols; ++col)
            line.push_back(graphics ? v.graphicsText(row, col).colour
                                    : v.textAttr(v.displayPage(), row, col));
        rows.push_back(std::move(line));
    }
    return rows;
}

bool writePng(const std::filesystem::path& file, const ScreenImage& image) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in a later png call also
    // frees the structs, closes the file and returns false. The file itself stays on disk, perhaps
    // incomplete.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, ScreenImage::kWidth, ScreenImage::kHeight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < ScreenImage::kHeight; ++y)
        png_write_row(png, const_cast<png_bytep>(
                               &image.rgb[static_cast<std::size_t>(y) * ScreenImage::kWidth * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    return std::fclose(f) == 0;
}

}  // namespace gm::platform
