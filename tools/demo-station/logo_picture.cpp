/*
 * Draws the start-up logo in the layout of CGA video memory and puts the file header before it.
 * The word is set as lamps on a fixed field, with two centred lines of text below. Both drawing
 * helpers end in ModeFourImage::set, which clips to the screen and packs two bits a pixel, so the
 * finished image can be copied into the file byte for byte.
 */
#include "logo_picture.h"

#include <algorithm>
#include <string_view>

#include "data/demo_station.h"
#include "data/glyph_table.h"
#include "platform/fonts.h"

namespace gm::tools {

namespace {

// kUnlit also colours the sign's housing and the key line, so a change to it shows there too.
constexpr std::uint8_t kUnlit = 1, kLit = 2, kText = 3;

// The sign: 78 dot columns of 9 rows, each dot a 3 x 3 lamp on a 4-pixel pitch; the word's lit
// lamps on a field of dark ones, as a sign shows them.
constexpr int kSignColumns = 78, kSignRows = 9, kPitch = 4;
// The field is 312 pixels wide, which leaves 4 on each side of the screen, just enough for the
// housing.
constexpr int kSignX = (ModeFourImage::kWidth - kSignColumns * kPitch) / 2, kSignY = 44;

void drawSignWord(ModeFourImage& img, std::string_view word) {
    std::vector<std::uint8_t> columns;
    for (char c : word) {
        auto glyph = data::glyphColumns(static_cast<std::uint8_t>(c));
        columns.insert(columns.end(), glyph.begin(), glyph.end());
        columns.push_back(0);  // the gap between characters
    }
    // The gap after the last character would push the word off centre; the test is needed because
    // pop_back on an empty vector is undefined.
    if (!columns.empty()) columns.pop_back();
    // A word of 60 columns starts at column 9. One wider than 78 gives a negative start and loses
    // columns at both ends.
    int first = (kSignColumns - static_cast<int>(columns.size())) / 2;
    for (int col = 0; col < kSignColumns; ++col) {
        int g = col - first;
        std::uint8_t dots = g >= 0 && g < static_cast<int>(columns.size())
                                ? columns[static_cast<std::size_t>(g)]
                                : 0;
        for (int row = 0; row < kSignRows; ++row) {
            int x = kSignX + col * kPitch, y = kSignY + row * kPitch;
            // Rows 0 and 8 stay dark as a border, so bit 0 of a glyph column lands on row 1 and
            // bit 6 on row 7.
            bool lit = row >= 1 && row <= 7 && (dots >> (row - 1) & 1);
            if (lit) {
                img.fill(x, y, 3, 3, kLit);
            } else {
                // A dark lamp is a single pixel in the middle of its 3 x 3 place.
                img.set(x + 1, y + 1, kUnlit);
            }
        }
    }
    // The sign's housing.
    int left = kSignX - 4, top = kSignY - 4;
    // Each pitch ends in an unlit pixel, so 2 here leaves the same three clear pixels as 4 does at
    // the left and top.
    int right = kSignX + kSignColumns * kPitch + 2, bottom = kSignY + kSignRows * kPitch + 2;
    img.fill(left, top, right - left + 1, 1, kUnlit);
    img.fill(left, bottom, right - left + 1, 1, kUnlit);
    img.fill(left, top, 1, bottom - top + 1, kUnlit);
    img.fill(right, top, 1, bottom - top + 1, kUnlit);
}

// 8 x 8 characters of the PC's own font, centred on the row of pixels `y`.
void drawText(ModeFourImage& img, int y, std::string_view text, std::uint8_t colour) {
    int x0 = (ModeFourImage::kWidth - static_cast<int>(text.size()) * 8) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const platform::Glyph8x8& g = platform::glyph8x8(static_cast<std::uint8_t>(text[i]));
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                // The highest bit is the leftmost pixel.
                if (g[static_cast<std::size_t>(row)] & (0x80 >> bit)) {
                    img.set(x0 + static_cast<int>(i) * 8 + bit, y + row, colour);
                }
            }
        }
    }
}

}  // namespace

void ModeFourImage::set(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    // Four pixels a byte and 80 bytes a line, the leftmost pixel in the top two bits: (5, 3) goes
    // to 2051h with a shift of 4.
    std::size_t at = static_cast<std::size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + x / 4);
    int shift = 6 - 2 * (x % 4);
    // Clears the pixel's own two bits first and keeps its three neighbours in the byte.
    memory_[at] =
        static_cast<std::uint8_t>((memory_[at] & ~(0x03 << shift)) | (colour & 0x03) << shift);
}

void ModeFourImage::fill(int x, int y, int w, int h, std::uint8_t colour) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) set(xx, yy, colour);
}

ModeFourImage drawLogo() {
    ModeFourImage img;
    drawSignWord(img, data::DEMO_LOGO_WORD);
    drawText(img, 104, data::DEMO_LOGO_TAGLINE, kText);
    drawText(img, 176, data::DEMO_LOGO_KEY_LINE, kUnlit);
    return img;
}

std::vector<std::uint8_t> logoFile(const ModeFourImage& image) {
    // The header of a memory image saved from B800:0000, 4000h bytes long; the station skips it.
    constexpr std::array<std::uint8_t, 7> kHeader = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};
    std::vector<std::uint8_t> out(kHeader.size() + image.memory().size());
    std::copy(kHeader.begin(), kHeader.end(), out.begin());
    std::copy(image.memory().begin(), image.memory().end(), out.begin() + kHeader.size());
    return out;
}

}  // namespace gm::tools
