// The fixed effect tables hold exactly what their rules give, and the frame tables are whole.

#include <gtest/gtest.h>

#include <set>
#include <span>

#include "data/effect_tables.h"

namespace {

using gm::data::RowMasks;

// The masks of the block's line j for a set of block rows.
std::uint8_t lineMask(const std::set<int>& rows, int j) {
    std::uint8_t m = 0;
    for (int b = 0; b < 8; ++b)
        if (rows.count(8 * j + b)) m = static_cast<std::uint8_t>(m | 1u << b);
    return m;
}

// Gives the empty set when `to` is below `from`; the first and last steps of the wipes and the
// last closing step of the shutter rely on that.
std::set<int> range(int from, int to) {  // [from, to]
    std::set<int> s;
    for (int r = from; r <= to; ++r) s.insert(r);
    return s;
}

template <std::size_t Lines, std::size_t Steps>
void checkWipe(const std::array<std::array<RowMasks, Lines>, Steps>& table, bool up) {
    const int rows = static_cast<int>(Lines) * 8;
    // The loop below indexes the table up to `rows`, so a wrong step count has to stop here. It
    // ends only this call, and the other tables are still checked.
    ASSERT_EQ(static_cast<int>(Steps), rows + 1);
    for (int i = 0; i <= rows; ++i) {
        std::set<int> old = up ? range(0, rows - 2 - i) : range(i + 1, rows - 1);
        std::set<int> fresh = up ? range(rows - i, rows - 1) : range(0, i - 1);
        for (int j = 0; j < static_cast<int>(Lines); ++j) {
            const RowMasks& m = table[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            EXPECT_EQ(m.oldRows, lineMask(old, j)) << "step " << i << " line " << j;
            EXPECT_EQ(m.newRows, lineMask(fresh, j)) << "step " << i << " line " << j;
            EXPECT_EQ(m.oldRows & m.newRows, 0);
        }
    }
}

TEST(EffectTables, WipeMasksFollowTheBoundaryRule) {
    checkWipe(gm::data::WIPE_UP_PAIR_MASKS, true);
    checkWipe(gm::data::WIPE_UP_THREE_MASKS, true);
    checkWipe(gm::data::WIPE_DOWN_PAIR_MASKS, false);
    checkWipe(gm::data::WIPE_DOWN_THREE_MASKS, false);
}

template <std::size_t Lines, std::size_t Steps>
void checkShutter(const std::array<std::array<std::uint8_t, Lines>, Steps>& close,
                  const std::array<std::array<std::uint8_t, Lines>, Steps>& open) {
    const int rows = static_cast<int>(Lines) * 8;
    ASSERT_EQ(static_cast<int>(Steps), rows / 2);
    // k counts the rows taken from each edge when closing, or added on each side of the middle
    // when opening. For 16 rows, k = 1 closes to rows 1-14 (0xFE, 0x7F) and opens rows 7-8 (0x80,
    // 0x01).
    for (int k = 1; k <= rows / 2; ++k)
        for (int j = 0; j < static_cast<int>(Lines); ++j) {
            auto step = static_cast<std::size_t>(k - 1);
            EXPECT_EQ(close[step][static_cast<std::size_t>(j)], lineMask(range(k, rows - k - 1), j))
                << "closing step " << k << " line " << j;
            EXPECT_EQ(open[step][static_cast<std::size_t>(j)],
                      lineMask(range(rows / 2 - k, rows / 2 + k - 1), j))
                << "opening step " << k << " line " << j;
        }
    for (std::uint8_t m : close.back()) EXPECT_EQ(m, 0x00) << "closed: dark";
    for (std::uint8_t m : open.back()) EXPECT_EQ(m, 0xFF) << "open: the whole panel";
}

TEST(EffectTables, ShutterMasksCloseToTheMiddleAndOpenFromIt) {
    checkShutter(gm::data::SHUTTER_CLOSE_PAIR_MASKS, gm::data::SHUTTER_OPEN_PAIR_MASKS);
    checkShutter(gm::data::SHUTTER_CLOSE_THREE_MASKS, gm::data::SHUTTER_OPEN_THREE_MASKS);
}

TEST(EffectTables, FrameTablesHoldThreeWholeFrames) {
    struct Case {
        const char* name;
        std::span<const std::uint8_t> table;
        int lines;
        std::array<int, 3> widths;
    };
    const Case cases[] = {
        {"burst, one line", gm::data::BURST_ONE_LINE, 1, {4, 6, 12}},
        {"burst, two lines", gm::data::BURST_TWO_LINES, 2, {8, 12, 24}},
        {"burst, three lines", gm::data::BURST_THREE_LINES, 3, {12, 18, 36}},
        {"spark, one line", gm::data::SPARK_ONE_LINE, 1, {2, 4, 12}},
        {"spark, two lines", gm::data::SPARK_TWO_LINES, 2, {4, 8, 24}},
        {"spark, three lines", gm::data::SPARK_THREE_LINES, 3, {6, 12, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.table[0], 3);
        // Byte 0 is the frame count; each frame follows as a width byte and then width * lines
        // column bytes. The one-line burst ends at 1 + 5 + 7 + 13 = 26.
        std::size_t at = 1;
        for (int w : c.widths) {
            ASSERT_LT(at, c.table.size());
            EXPECT_EQ(c.table[at], w);
            at += 1 + static_cast<std::size_t>(w * c.lines);
        }
        // Catches both missing and surplus bytes after the third frame.
        EXPECT_EQ(at, c.table.size());
    }
    // Telling columns: the one-line burst's last frame, and the middle line of the three-line
    // spark's second frame.
    EXPECT_EQ(gm::data::BURST_ONE_LINE[1 + 5 + 7 + 1], 0x2A);
    // Index 25, the twelfth column of the last frame, which matches its first column at index 14.
    EXPECT_EQ(gm::data::BURST_ONE_LINE.back(), 0x2A);
    EXPECT_EQ(gm::data::SPARK_THREE_LINES[1 + 1 + 18 + 1 + 24 + 3], 0x07);
}

}  // namespace
