/*
 * Models a colour graphics adapter's memory and the BIOS-like calls that draw on it. Mode 4 is
 * 320x200 graphics with four colours; every other mode number is handled as text, stored as
 * character and attribute pairs in ram_. Graphics mode also keeps gtext_, a 25 by 40 layer
 * recording which character was drawn in each cell, so text can be read back without recognising
 * pixels. Drawing and scrolling must keep the pixels and this layer in step. Writing at the cursor
 * leaves it in place, while teletype moves it and scrolls at the bottom row.
 */
#include "platform/video.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/fonts.h"

namespace gm::platform {

Video::Video() {
    setMode(3);
}

// Starts the mode afresh: memory, text layer, all four cursors, cursor shape and displayed page
// are reset, even when the mode number is the same.
void Video::setMode(std::uint8_t mode) {
    mode_ = mode;
    if (mode == 4) {
        std::fill(ram_.begin(), ram_.end(), 0);
        modeControl_ = ModeBits::kGraphics | ModeBits::kEnable | ModeBits::kBlink;
    } else {
        for (std::size_t i = 0; i < kVideoRamSize; i += 2) {
            ram_[i] = ' ';
            ram_[i + 1] = 0x07;
        }
        modeControl_ = static_cast<std::uint8_t>((mode == 1 ? 0 : ModeBits::kHighResText) |
                                                 ModeBits::kEnable | ModeBits::kBlink);
    }
    colourSelect_ = 0x30;
    for (auto& row : gtext_) row.fill(GraphicsTextCell{});
    cursor_.fill(CursorPos{});
    shape_ = CursorShape{6, 7};
    displayPage_ = 0;
    markChanged();
}

// Covers the two memories only. Mode, cursors and registers are not included, so a restore leaves
// those as they are.
void Video::copyMemory(VideoMemoryCopy& into) const {
    into.ram = ram_;
    into.textLayer = gtext_;
}

void Video::restoreMemory(const VideoMemoryCopy& from) {
    ram_ = from.ram;
    gtext_ = from.textLayer;
    markChanged();
}

void Video::setCursorPosition(std::uint8_t page, CursorPos pos) {
    // Page numbers wrap to 0-3, so page 5 means page 1. The position is stored unchecked.
    cursor_[page & 3] = pos;
    markChanged();
}

void Video::setCursorShape(CursorShape shape) {
    shape_ = shape;
    markChanged();
}

void Video::setDisplayPage(std::uint8_t page) {
    // Graphics has a single page, and setMode has already set it to 0.
    if (mode_ == 4) return;
    displayPage_ = page & 3;
    markChanged();
}

std::size_t Video::textOffset(int page, int row, int column) const {
    int cols = columns();
    // A 40-column page takes half the room. In 80 columns, row 1, column 2 of page 0 is at (80 +
    // 2) * 2 = 164. Callers wrap the result to the size of the memory.
    std::size_t pageSize = cols == 80 ? kTextPageSize : kTextPageSize / 2;
    return static_cast<std::size_t>(page & 3) * pageSize +
           static_cast<std::size_t>((row * cols + column) * 2);
}

std::uint8_t Video::textChar(int page, int row, int column) const {
    return ram_[textOffset(page, row, column) % kVideoRamSize];
}

std::uint8_t Video::textAttr(int page, int row, int column) const {
    return ram_[(textOffset(page, row, column) + 1) % kVideoRamSize];
}

std::uint16_t Video::readCharAttr(std::uint8_t page) const {
    CursorPos c = cursor_[page & 3];
    if (mode_ == 4) {
        const auto& cell = gtext_[c.row % 25][c.column % 40];
        // A cell whose code has no CP437 counterpart reads as a blank.
        std::uint8_t ch = unicodeToCp437(cell.code).value_or(' ');
        return static_cast<std::uint16_t>(cell.colour << 8 | ch);
    }
    std::size_t at = textOffset(page, c.row, c.column) % kVideoRamSize;
    return static_cast<std::uint16_t>(ram_[at + 1] << 8 | ram_[at]);
}

void Video::drawGlyph8x8(int row, int column, std::uint8_t ch, std::uint8_t colour) {
    if (row < 0 || row >= 25 || column < 0 || column >= 40) return;
    const Glyph8x8& g = glyph8x8(ch);
    // Bit 7 of the colour asks for XOR: colour 83h over a pixel of 1 leaves 1 ^ 3 = 2, and drawing
    // the same glyph again restores the 1. Unset glyph bits then leave the background alone,
    // whereas a plain draw sets them to 0.
    bool xorMode = colour & 0x80;
    std::uint8_t c = colour & 3;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool on = g[static_cast<std::size_t>(y)] & (0x80 >> x);
            int px = column * 8 + x, py = row * 8 + y;
            if (xorMode) {
                if (on) setPixel(px, py, pixel(px, py) ^ c);
            } else {
                setPixel(px, py, on ? c : 0);
            }
        }
    }
    // Blanks and code 0 are both stored as a space of colour 0, the same whatever colour they were
    // drawn in.
    gtext_[row][column] = GraphicsTextCell{ch == ' ' || ch == 0 ? U' ' : cp437ToUnicode(ch),
                                           static_cast<std::uint8_t>(ch == ' ' || ch == 0 ? 0 : c)};
}

// Draws an arbitrary 8x8 pattern, top row first and leftmost pixel in the high bit. As the pattern
// has no character code, the caller supplies `standIn` for the text layer.
void Video::drawCellPattern(int row, int column, const std::array<std::uint8_t, 8>& rows,
                            std::uint8_t colour, char32_t standIn) {
    if (row < 0 || row >= 25 || column < 0 || column >= 40) return;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            setPixel(column * 8 + x, row * 8 + y,
                     (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) ? (colour & 3) : 0);
    gtext_[row][column] = GraphicsTextCell{standIn, static_cast<std::uint8_t>(colour & 3)};
}

void Video::writeCharAttr(std::uint8_t page, std::uint8_t ch, std::uint8_t attr, int count) {
    CursorPos c = cursor_[page & 3];
    if (mode_ == 4) {
        int row = c.row, col = c.column;
        // The run goes on at the start of the next row and stops after row 24, without scrolling.
        for (int i = 0; i < count && row < 25; ++i) {
            drawGlyph8x8(row, col, ch, attr);
            if (++col >= 40) col = 0, ++row;
        }
    } else {
        std::size_t at = textOffset(page, c.row, c.column);
        // Limits the run to the rest of the page: from row 24, column 70 of 80 columns, 2000 -
        // 1990 = 10 cells are left.
        int cells = columns() * 25 - (c.row * columns() + c.column);
        for (int i = 0; i < count && i < cells; ++i) {
            ram_[(at + static_cast<std::size_t>(i) * 2) % kVideoRamSize] = ch;
            ram_[(at + static_cast<std::size_t>(i) * 2 + 1) % kVideoRamSize] = attr;
        }
    }
    markChanged();
}

void Video::advanceCursor(std::uint8_t page) {
    CursorPos& c = cursor_[page & 3];
    if (++c.column >= columns()) {
        c.column = 0;
        if (c.row == 24) {
            // The attribute is taken before scrolling, so the new bottom row keeps the colours of
            // the old one. scrollUp works on the displayed page, so `page` has to be that page.
            std::uint8_t fill = mode_ == 4 ? 0 : textAttr(page, 24, 0);
            scrollUp({0, 0}, {24, static_cast<std::uint8_t>(columns() - 1)}, 1, fill);
        } else {
            ++c.row;
        }
    }
}

void Video::teletype(std::uint8_t ch, std::uint8_t colour) {
    std::uint8_t page = mode_ == 4 ? 0 : displayPage_;
    CursorPos& c = cursor_[page];
    switch (ch) {
        case 0x07:
            if (onBell) onBell(bellContext);
            // The bell changes nothing on the screen, so markChanged is skipped.
            return;
        case 0x08:
            // Backspace only moves the cursor; the character stays, and column 0 is the limit.
            if (c.column > 0) --c.column;
            break;
        case 0x0D: c.column = 0; break;
        case 0x0A:
            if (c.row == 24) {
                // A line feed takes the attribute from the cursor's column, unlike the wrap in
                // advanceCursor, which uses column 0.
                std::uint8_t fill = mode_ == 4 ? 0 : textAttr(page, 24, c.column);
                scrollUp({0, 0}, {24, static_cast<std::uint8_t>(columns() - 1)}, 1, fill);
            } else {
                ++c.row;
            }
            break;
        default:
            if (mode_ == 4) {
                drawGlyph8x8(c.row, c.column, ch, colour);
            } else {
                // Only the character byte is written: in text mode the cell keeps its attribute
                // and `colour` is not used.
                ram_[textOffset(page, c.row, c.column) % kVideoRamSize] = ch;
            }
            advanceCursor(page);
            break;
    }
    markChanged();
}

// Expects corners already clipped by scrollUp, since gtext_ is indexed here without a check.
void Video::scrollGraphics(int top, int left, int bottom, int right, int lines,
                           std::uint8_t colour) {
    int height = bottom - top + 1;
    if (lines <= 0 || lines > height) lines = height;
    std::uint8_t fill = colour & 3;
    // Going from the top down reads each source row before it is overwritten.
    for (int row = top; row <= bottom; ++row) {
        int from = row + lines;
        for (int y = 0; y < 8; ++y)
            for (int x = left * 8; x < (right + 1) * 8; ++x)
                setPixel(x, row * 8 + y, from <= bottom ? pixel(x, from * 8 + y) : fill);
        // The text layer moves with the pixels, so readCharAttr still finds each character where
        // it is shown.
        for (int col = left; col <= right; ++col)
            gtext_[row][col] = from <= bottom ? gtext_[from][col] : GraphicsTextCell{};
    }
}

void Video::scrollUp(CursorPos topLeft, CursorPos bottomRight, int lines, std::uint8_t attr) {
    int cols = columns();
    int top = topLeft.row, left = topLeft.column;
    // Corners are inclusive and clipped to the screen; a window that is empty after clipping does
    // nothing.
    int bottom = std::min<int>(bottomRight.row, 24),
        right = std::min(bottomRight.column, static_cast<std::uint8_t>(cols - 1));
    if (top > bottom || left > right) return;
    if (mode_ == 4) {
        scrollGraphics(top, left, bottom, right, lines, attr);
        markChanged();
        return;
    }
    int height = bottom - top + 1;
    // Zero, negative or too many lines clear the window: with `lines` equal to the height, every
    // source row lies below the bottom.
    if (lines <= 0 || lines > height) lines = height;
    int page = displayPage_;
    for (int row = top; row <= bottom; ++row) {
        int from = row + lines;
        for (int col = left; col <= right; ++col) {
            std::size_t dst = textOffset(page, row, col) % kVideoRamSize;
            if (from <= bottom) {
                std::size_t src = textOffset(page, from, col) % kVideoRamSize;
                ram_[dst] = ram_[src];
                ram_[dst + 1] = ram_[src + 1];
            } else {
                ram_[dst] = ' ';
                ram_[dst + 1] = attr;
            }
        }
    }
    markChanged();
}

void Video::writeModeControl(std::uint8_t v) {
    modeControl_ = v;
    markChanged();
}

void Video::writeColourSelect(std::uint8_t v) {
    colourSelect_ = v;
    markChanged();
}

void Video::poke(std::size_t offset, std::uint8_t value) {
    ram_[offset % kVideoRamSize] = value;
    markChanged();
}

std::uint8_t Video::pixel(int x, int y) const {
    if (x < 0 || x >= 320 || y < 0 || y >= 200) return 0;
    std::uint8_t b = ram_[pixelByteOffset(x, y)];
    // Four pixels share a byte, the leftmost in the top two bits. For x = 5 the shift is 6 - 2 * 1
    // = 4, so byte 1Bh gives 1.
    int shift = 6 - 2 * (x & 3);
    return static_cast<std::uint8_t>((b >> shift) & 3);
}

void Video::setPixel(int x, int y, std::uint8_t value) {
    if (x < 0 || x >= 320 || y < 0 || y >= 200) return;
    std::uint8_t& b = ram_[pixelByteOffset(x, y)];
    int shift = 6 - 2 * (x & 3);
    // Clears the pixel's two bits before setting them, leaving its three neighbours alone: at
    // shift 4, value 2 clears 30h and sets 20h.
    b = static_cast<std::uint8_t>((b & ~(3 << shift)) | ((value & 3) << shift));
    markChanged();
}

}  // namespace gm::platform
