// F3: the half-tone ground with its halo for tall graphics, the hatched margins for 7 high.

#include <gtest/gtest.h>

#include "field_drawing.h"
#include "graphic_fields/field_operations.h"

namespace gm::graphics {
namespace {

using testing::Drawing;
using testing::drawingOf;
using testing::fieldOf;

TEST(FieldShadow, SevenHighFillsBothMarginsOutwardsFromTheDrawing) {
    // Columns 6-7 drawn in a 14-column graphic: on each side one dark column, then 41h, 22h,
    // 55h, and 2Ah and 55h by turns.
    WorkField f{};
    setColumn(f, 6, 0x7F);
    setColumn(f, 7, 0x7F);
    shadowField(f, 14, 7);
    const DotColumn want[14] = {0x55, 0x2A, 0x55, 0x22, 0x41, 0x00, 0x7F,
                                0x7F, 0x00, 0x41, 0x22, 0x55, 0x2A, 0x55};
    for (int x = 0; x < 14; ++x) EXPECT_EQ(columnAt(f, x), want[x]) << "column " << x;
    EXPECT_EQ(columnAt(f, 14), 0u) << "beyond the length";
}

TEST(FieldShadow, SevenHighLeavesASideWhoseOutermostColumnsAreNotBothDark) {
    struct Case {
        const char* name;
        Drawing before;
        Drawing after;
    };
    const Case cases[] = {
        // Row 1 of the hatch columns 41h, 22h, 55h, 2Ah is lit, dark, lit, dark.
        {"left side at the edge, right side filled", {"#....."}, {"#.#.#."}},
        {"left side one column wide", {".#...."}, {".#.#.#"}},
        {"right side one column wide", {"....#."}, {"#.#.#."}},
        {"both sides filled", {"...#.."}, {".#.#.#"}},
        {"nothing drawn", {"......"}, {"......"}},
    };
    for (const Case& c : cases) {
        WorkField f = fieldOf(c.before);
        shadowField(f, 6, 7);
        EXPECT_EQ(drawingOf(f, 1, 6), c.after) << c.name;
    }
}

TEST(FieldShadow, TallFieldsGetAHaloDownAndRightOnAHalfTone) {
    WorkField f{};
    setDot(f, 4, 4, true);
    shadowField(f, 12, 16);
    // The drawing stays; around it a dark halo reaching two dots further down and right than up
    // and left; beyond it every other dot lit, in the checkerboard's gaps.
    EXPECT_EQ(drawingOf(f, 10, 12), (Drawing{
                                        "#.#.#.#.#.#.",
                                        ".#.#.#.#.#.#",
                                        "#.#.#.#.#.#.",
                                        ".#.....#.#.#",
                                        "#.#.#...#.#.",
                                        ".#.......#.#",
                                        "#.#.....#.#.",
                                        ".#.#.....#.#",
                                        "#.#.#.#.#.#.",
                                        ".#.#.#.#.#.#",
                                    }));
    EXPECT_TRUE(testing::darkOutside(f, 16, 12));
}

}  // namespace
}  // namespace gm::graphics
