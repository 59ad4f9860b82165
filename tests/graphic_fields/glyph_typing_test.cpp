// A glyph typed into a field: its columns at the cursor, only its own rows replaced, the room,
// wide and double height.

#include <gtest/gtest.h>

#include "data/glyph_table.h"
#include "field_drawing.h"
#include "graphic_fields/glyph_typing.h"

namespace gm::graphics {
namespace {

using testing::Drawing;
using testing::drawingOf;

// The last two values are bytes per column and dot rows, so a standard glyph has one byte a column
// and is 7 high; compare {columns, 2, 16} for the tall font below.
TypedGlyph standard(std::uint8_t code) {
    return {data::glyphColumns(code), 1, 7};
}

TEST(GlyphTyping, TheStandardAAtTheCursor) {
    WorkField f{};
    EXPECT_EQ(typeGlyph(f, standard('A'), {1, 1, 80, 7, false, false}), 6);
    // Bit 0 is the top row: 0x7E leaves row 1 dark and lights rows 2 to 7, and 0x09 lights rows 1
    // and 4.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(columnAt(f, x), std::vector<DotColumn>({0x7E, 0x7F, 0x09, 0x09, 0x7F, 0x7E})[x]);
    EXPECT_TRUE(testing::darkOutside(f, 7, 6));
}

TEST(GlyphTyping, RoomRowShiftAndTheDotsLeftAlone) {
    struct Case {
        const char* name;
        GlyphPlacement at;
        int placed;
        DotColumn firstColumn;  // of 0x7E shifted, over a field with every dot of column 2 lit
    };
    // Placements read row, column, room, field height, wide, double height. Row 3 of a 7-high
    // field gives 0x7E << 2 = 0x1F8, masked to 0x78; with the two old dots above it the column is
    // 0x7B.
    const Case cases[] = {
        {"room cuts the glyph", {1, 3, 4, 16, false, false}, 4, 0x7E | (~DotColumn{0x7F} & 0xFFFF)},
        {"row 3 of 7: cut at the bottom",
         {3, 3, 80, 7, false, false},
         6,
         (0x7E << 2 & 0x7F) | 0x03},
        {"row 5 of 16: into line 2",
         {5, 3, 80, 16, false, false},
         6,
         0x7E << 4 | (0xFFFF & ~(0x7Fu << 4))},
        {"wide: every column twice", {1, 3, 80, 16, true, false}, 12, 0x7E | (0xFFFF & ~0x7Fu)},
    };
    for (const Case& c : cases) {
        WorkField f{};
        // Lighting the whole column first shows which dots typing clears: those in the glyph's own
        // rows, while old dots above and below survive. The mask keeps the preset within the
        // field's height.
        setColumn(f, 2, 0xFFFFFF & heightMask(c.at.height));
        EXPECT_EQ(typeGlyph(f, standard('A'), c.at), c.placed) << c.name;
        EXPECT_EQ(columnAt(f, 2), c.firstColumn) << c.name;
        EXPECT_TRUE(testing::darkOutside(f, c.at.height, 2 + c.placed)) << c.name;
    }
}

TEST(GlyphTyping, WideDoubleHeightAOnASixteenHighGraphic) {
    WorkField f{};
    EXPECT_EQ(typeGlyph(f, standard('A'), {1, 1, 80, 16, true, true}), 12);
    EXPECT_TRUE(testing::darkOutside(f, 14, 12)) << "12 columns, 14 dot rows";
    // Each bit becomes two: bits 1-6 of 0x7E turn into bits 2-13, and bits 0 and 3 of 0x09 into 0,
    // 1, 6 and 7.
    EXPECT_EQ(columnAt(f, 0), 0x3FFCu) << "7E doubled: rows 3-14";
    EXPECT_EQ(columnAt(f, 1), 0x3FFCu);
    EXPECT_EQ(columnAt(f, 2), 0x3FFFu) << "7F doubled";
    EXPECT_EQ(columnAt(f, 4), 0x00C3u) << "09 doubled";
}

TEST(GlyphTyping, ATallFontsTwoByteColumns) {
    const std::uint8_t columns[] = {0xFF, 0xFF, 0x01, 0x80};  // 16 rows lit; rows 1 and 16
    WorkField f{};
    // The low byte holds the upper eight rows, so 0x01, 0x80 is 0x8001; typed at row 9 it moves
    // down 8 dots to 0x800100.
    EXPECT_EQ(typeGlyph(f, {columns, 2, 16}, {9, 1, 80, 24, false, false}), 2);
    EXPECT_EQ(columnAt(f, 0), 0xFFFF00u);
    EXPECT_EQ(columnAt(f, 1), 0x800100u);
}

}  // namespace
}  // namespace gm::graphics
