// Shifting, column insertion and deletion, inversion and the field list, on small fields.

#include <gtest/gtest.h>

#include "field_drawing.h"
#include "graphic_fields/field_list.h"
#include "graphic_fields/field_operations.h"

namespace gm::graphics {
namespace {

using testing::Drawing;
using testing::drawingOf;
using testing::fieldOf;

// The fourth column is drawn to show that nothing passes the length of 3: shifting "#.#." right
// gives ".#..", the dot in column 2 being lost instead of moving to column 3.
TEST(FieldShift, MovesTheFieldAndLosesWhatMovesOut) {
    struct Case {
        const char* name;
        FieldShift shift;
        int height;
        Drawing before, after;  // 4 columns shown; the graphic is 3 long
    };
    const Case cases[] = {
        {"left", FieldShift::Left, 7, {"##..", ".#..", "...."}, {"#...", "#...", "...."}},
        {"right", FieldShift::Right, 7, {"#.#.", ".#..", "...."}, {".#..", "..#.", "...."}},
        {"up", FieldShift::Up, 7, {"#...", ".#..", "..#."}, {".#..", "..#.", "...."}},
        {"down", FieldShift::Down, 7, {"#...", ".#..", "...."}, {"....", "#...", ".#.."}},
    };
    for (const Case& c : cases) {
        WorkField f = fieldOf(c.before);
        shiftField(f, c.shift, 3, c.height);
        EXPECT_EQ(drawingOf(f, 3, 4), c.after) << c.name;
    }
}

TEST(FieldShift, SevenHighKeepsTheEighthRowDarkAndTallFieldsCrossTheirLines) {
    WorkField seven = fieldOf({"", "", "", "", "", "", "#"});
    shiftField(seven, FieldShift::Down, 1, 7);
    EXPECT_EQ(columnAt(seven, 0), 0u) << "row 7 moved into the eighth row";

    WorkField sixteen{};
    setDot(sixteen, 7, 0, true);  // the last row of line 1
    shiftField(sixteen, FieldShift::Down, 1, 16);
    EXPECT_EQ(columnAt(sixteen, 0), 0x100u) << "into line 2";
    setDot(sixteen, 15, 1, true);
    shiftField(sixteen, FieldShift::Down, 2, 16);
    EXPECT_EQ(columnAt(sixteen, 1), 0u) << "out at the bottom of a 16-high graphic";
}

// Only columns below the width move. Inserting at 1 with width 5 turns "#.##." into "#..##", its
// last column dropping out; deleting at 1 gives "###..", with a dark column coming in at the end.
TEST(FieldColumns, InsertAndDeleteWithinTheDisplayedLength) {
    struct Case {
        const char* name;
        bool insert;
        int column, width;
        const char* before;
        const char* after;  // row 1 over 6 columns
    };
    const Case cases[] = {
        // Column 5 lies beyond the width and is left alone.
        {"insert at 1", true, 1, 5, "#.##.#", "#..###"},
        {"insert loses the last shown", true, 0, 5, "####.#", ".#####"},
        {"insert at the last", true, 4, 5, "#####.", "####.."},
        {"delete at 1", false, 1, 5, "#.##.#", "###..#"},
        {"delete at 0", false, 0, 5, "#####.", "####.."},
        {"outside the width", false, 5, 5, "#####.", "#####."},
    };
    for (const Case& c : cases) {
        WorkField f = fieldOf({c.before});
        if (c.insert)
            insertColumn(f, c.column, c.width);
        else
            deleteColumn(f, c.column, c.width);
        EXPECT_EQ(drawingOf(f, 1, 6), Drawing{c.after}) << c.name;
    }
}

// The source dot at row 2, column 2 lies past the length of 2 and must come out dark, so columns
// beyond the length are cleared and not copied.
TEST(FieldInvert, InvertsWithinTheLengthAndHeight) {
    const WorkField f = fieldOf({"#..", ".#.", "..#"});
    const WorkField seven = invertedField(f, 2, 7);
    EXPECT_EQ(drawingOf(seven, 8, 3),
              (Drawing{".#.", "#..", "##.", "##.", "##.", "##.", "##.", "..."}))
        << "7 high: the eighth row and the columns past the length stay dark";
    const WorkField sixteen = invertedField(f, 1, 16);
    // Row 0 was lit and the other fifteen rows dark, so inverting 0x0001 over 16 rows gives
    // 0xFFFE.
    EXPECT_EQ(columnAt(sixteen, 0), 0xFFFEu);
    EXPECT_EQ(columnAt(sixteen, 1), 0u);
}

TEST(FieldList, RemoveInsertAndReverse) {
    // Marks field k with k + 1 in its first byte, so the order reads as "12345" and an unused
    // field as 0.
    auto marked = [] {
        WorkArea w;
        for (int k = 0; k < 5; ++k) w.fields[k][0][0] = static_cast<std::uint8_t>(k + 1);
        return w;
    };
    auto marks = [](const WorkArea& w, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += static_cast<char>('0' + w.fields[k][0][0]);
        return s;
    };
    WorkArea w = marked();
    // Six marks are read for five fields, to show that the field after the last stays out of the
    // exchange.
    reverseFields(w, 5);
    EXPECT_EQ(marks(w, 6), "543210") << "1<->5, 2<->4, 3 stays";
    w = marked();
    // With a count of 4 the fifth field keeps its place.
    reverseFields(w, 4);
    EXPECT_EQ(marks(w, 5), "43215");
    w = marked();
    // Positions count from 1: field 2 goes, 3 to 5 move up one place, and the freed fifth field
    // turns dark.
    removeField(w, 2, 5);
    EXPECT_EQ(marks(w, 5), "13450");
    w = marked();
    // Fields 2 to 5 move one place on, so the list needs room for a sixth.
    insertDarkField(w, 2, 5);
    EXPECT_EQ(marks(w, 6), "102345");
    w = marked();
    // One past the count is a valid position: nothing moves and the new dark field comes last.
    insertDarkField(w, 6, 5);
    EXPECT_EQ(marks(w, 6), "123450") << "after the last";
}

TEST(FieldBlock, ExchangeIsASwapOfWholeFields) {
    // Alt-F5 exchanges the current field and the block: all three lines go both ways.
    WorkField field = fieldOf({"#"}), block{};
    // Row 20 is in the third line, far from the other field's dot at row 0, column 0, so an
    // exchange of the first line alone would fail.
    setDot(block, 20, 127, true);
    std::swap(field, block);
    EXPECT_TRUE(dotAt(field, 20, 127));
    EXPECT_FALSE(dotAt(field, 0, 0));
    EXPECT_TRUE(dotAt(block, 0, 0));
}

}  // namespace
}  // namespace gm::graphics
