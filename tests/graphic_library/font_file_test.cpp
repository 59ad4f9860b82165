// .FNT font files: what is read of them (at most 4,880 bytes) and the checks of every offset and
// glyph record.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "graphic_library/font_file.h"

namespace gm::graphics::library {
namespace {

// A font of `height` where code k has a glyph of 1 + k % 5 columns whose bytes are k, k+1, ...
std::vector<std::uint8_t> fontBytes(int height) {
    const int perColumn = height > 8 ? 2 : 1;
    // The table is one height byte and 256 two-byte offsets, 513 bytes in all; glyph records are
    // appended behind it.
    std::vector<std::uint8_t> b(FONT_TABLE_END);
    b[0] = static_cast<std::uint8_t>(height);
    for (int code = 0; code < 256; ++code) {
        // The offset is taken before the record is appended, so it points at the width byte, with
        // the columns right after it. Low byte first.
        b[1 + 2 * code] = static_cast<std::uint8_t>(b.size() & 0xFF);
        b[2 + 2 * code] = static_cast<std::uint8_t>(b.size() >> 8);
        const int w = 1 + code % 5;
        b.push_back(static_cast<std::uint8_t>(w));
        for (int i = 0; i < w * perColumn; ++i) b.push_back(static_cast<std::uint8_t>(code + i));
    }
    return b;
}

// Redirects one code without touching the glyph records, so a test can aim an offset at any place.
void setOffset(std::vector<std::uint8_t>& b, int code, std::size_t at) {
    b[1 + 2 * code] = static_cast<std::uint8_t>(at & 0xFF);
    b[2 + 2 * code] = static_cast<std::uint8_t>(at >> 8);
}

TEST(FontFile, GlyphsAreReadByTheirOffsets) {
    for (int height : {7, 8, 9, 16}) {
        std::optional<LoadedFont> font;
        ASSERT_EQ(LoadedFont::read(fontBytes(height), font), FontFault::None) << height;
        EXPECT_EQ(font->height(), height);
        // 0x43 is 67, and 67 % 5 = 2, so the glyph has 3 columns.
        EXPECT_EQ(font->width(0x43), 3);
        EXPECT_EQ(font->bytesPerColumn(), height > 8 ? 2 : 1);
        if (height > 8) {
            // Two bytes a column: column 1 is made of bytes 2 and 3 of the glyph, 0x45 and 0x46,
            // low byte first, giving 0x4645. At one byte a column it is simply byte 1, 0x44.
            EXPECT_EQ(font->column(0x43, 1), 0x45 | 0x46 << 8);
        } else {
            EXPECT_EQ(font->column(0x43, 1), 0x44);
        }
        EXPECT_EQ(font->column(0x43, 3), 0) << "beyond the glyph's width";
    }
}

TEST(FontFile, TheEditorsGlyphTableCountsOffsetsFromItsOwnStart) {
    std::optional<LoadedFont> font;
    ASSERT_EQ(LoadedFont::read(fontBytes(16), font), FontFault::None);
    const std::vector<std::uint8_t> table = font->glyphTable();
    // The editor's table is the font without its leading height byte, so each offset in it must be
    // one less than in the file.
    ASSERT_EQ(table.size(), font->bytes().size() - 1);
    for (int code = 0; code < 256; ++code) {
        const std::size_t at = table[2u * code] | table[2u * code + 1] << 8;
        const auto columns = font->columns(static_cast<std::uint8_t>(code));
        ASSERT_EQ(table[at], font->width(static_cast<std::uint8_t>(code))) << code;
        EXPECT_TRUE(std::equal(columns.begin(), columns.end(),
                               table.begin() + static_cast<std::ptrdiff_t>(at) + 1))
            << code;
    }
}

TEST(FontFile, ASixThousandByteFontIsReadToItsFirst4880Bytes) {
    std::vector<std::uint8_t> b = fontBytes(16);
    // The glyphs must all end inside the buffer, or cutting the file there would damage the font
    // before the test gets to its own edits.
    ASSERT_LT(b.size(), FONT_BUFFER_SIZE);
    b.resize(6000, 0xEE);
    std::optional<LoadedFont> font;
    ASSERT_EQ(LoadedFont::read(b, font), FontFault::None);
    EXPECT_EQ(font->bytes().size(), 4880u);
    EXPECT_TRUE(std::equal(font->bytes().begin(), font->bytes().end(), b.begin()));

    // A glyph past the first 4,880 bytes is not in the font buffer: the file is damaged.
    setOffset(b, 0x7A, 4879);
    EXPECT_EQ(LoadedFont::read(b, font), FontFault::Glyph);  // width EEh
    b[4879] = 0;
    EXPECT_EQ(LoadedFont::read(b, font), FontFault::None);  // a glyph of no columns fits
    // One further and even the width byte lies outside, which is an offset fault although the file
    // itself goes on to 6,000 bytes.
    setOffset(b, 0x7A, 4880);
    EXPECT_EQ(LoadedFont::read(b, font), FontFault::Offset);
}

TEST(FontFile, DamagedFontsAreRefused) {
    const std::vector<std::uint8_t> good = fontBytes(8);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        FontFault fault;
    };
    // Every case starts from a fresh copy of the good font, so exactly one thing is wrong in each.
    auto edited = [&](auto edit) {
        std::vector<std::uint8_t> b = good;
        edit(b);
        return b;
    };
    // The expected faults depend on where the damage shows. At height 9 each column needs two
    // bytes, so the last glyph, with one column and one byte, runs past the end: a glyph fault,
    // not a height fault.
    const Case cases[] = {
        {"empty", {}, FontFault::Short},
        {"offsets cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 400),
         FontFault::Short},
        {"height 0", edited([](auto& b) { b[0] = 0; }), FontFault::Height},
        {"height 17", edited([](auto& b) { b[0] = 17; }), FontFault::Height},
        {"offset into the table", edited([](auto& b) { setOffset(b, 0x20, 100); }),
         FontFault::Offset},
        {"offset past the end", edited([](auto& b) { setOffset(b, 0xFF, b.size()); }),
         FontFault::Offset},
        {"glyph past the end", edited([](auto& b) { b.resize(b.size() - 1); }), FontFault::Glyph},
        {"17 columns", edited([](auto& b) { b[b[1] | b[2] << 8] = 17; }), FontFault::Glyph},
        {"nine dots, one byte a column", edited([](auto& b) { b[0] = 9; }), FontFault::Glyph},
    };
    for (const Case& c : cases) {
        std::optional<LoadedFont> font;
        EXPECT_EQ(LoadedFont::read(c.bytes, font), c.fault) << c.what;
        // A refused file must not leave a half-read font behind.
        EXPECT_FALSE(font) << c.what;
    }
}

}  // namespace
}  // namespace gm::graphics::library
