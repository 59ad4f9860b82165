/*
 * Checks the conversion between a graphic's packed byte stream and the work area, indexed as
 * field, line, column. readStream clears the area and spreads the bytes over it, writeStream
 * collects them again in the same order, and isSingleDarkField looks for lit dots. The shape
 * steers all three: heights 7, 16 and 24 use one, two and three lines, and a shape outside the
 * limits is refused.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "graphics/work_area.h"

using namespace gm::graphics;

namespace {

// Counts from 1, so a 0 in the work area means that no byte of the stream landed there.
std::vector<std::uint8_t> counting(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    std::iota(v.begin(), v.end(), std::uint8_t{1});
    return v;
}

}  // namespace

// The line changes fastest, then the column, then the field. With 3 lines and 3 columns,
// fields[1][2][2] is byte 1 x 9 + 2 x 3 + 2 = 17 counted from 0, which holds 18.
TEST(WorkArea, StreamFillsColumnsLineByLineFieldByField) {
    // 2 fields, 3 columns, 24 high: 18 bytes 1..18.
    const GraphicShape shape{2, 3, 24};
    WorkArea w;
    ASSERT_TRUE(readStream(counting(18), shape, w));
    // field 1, column 1: bytes 1, 2, 3 to lines 1, 2, 3.
    EXPECT_EQ(w.fields[0][0][0], 1);
    EXPECT_EQ(w.fields[0][1][0], 2);
    EXPECT_EQ(w.fields[0][2][0], 3);
    EXPECT_EQ(w.fields[0][0][1], 4);
    EXPECT_EQ(w.fields[0][2][2], 9);
    // field 2 follows field 1.
    EXPECT_EQ(w.fields[1][0][0], 10);
    EXPECT_EQ(w.fields[1][2][2], 18);
    EXPECT_EQ(w.fields[0][0][3], 0);
    EXPECT_EQ(w.fields[2][0][0], 0);
}

TEST(WorkArea, SevenHighUsesOnlyTheFirstLine) {
    const GraphicShape shape{2, 4, 7};
    WorkArea w;
    ASSERT_TRUE(readStream(counting(8), shape, w));
    EXPECT_EQ(w.fields[0][0][3], 4);
    EXPECT_EQ(w.fields[1][0][0], 5);
    EXPECT_EQ(w.fields[0][1][0], 0);
    EXPECT_EQ(writeStream(w, shape), counting(8));
}

TEST(WorkArea, RoundTripsEveryHeight) {
    const GraphicShape shapes[] = {{37, 80, 7}, {11, 128, 16}, {7, 128, 24}, {1, 1, 7}, {3, 5, 16}};
    for (const GraphicShape& s : shapes) {
        // 37 is odd, so the pattern repeats only after 256 bytes and swapped neighbours would
        // show.
        std::vector<std::uint8_t> stream(streamLength(s));
        for (std::size_t i = 0; i < stream.size(); ++i)
            stream[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
        WorkArea w;
        ASSERT_TRUE(readStream(stream, s, w));
        EXPECT_EQ(writeStream(w, s), stream) << s.fields << "x" << s.length << "x" << s.height;
    }
}

// The area starts fully lit, so a zero afterwards proves clearing. The stream has exactly 2 x 5 x
// 2 = 20 bytes.
TEST(WorkArea, ReadingClearsWhatTheGraphicDoesNotCover) {
    WorkArea w;
    for (auto& f : w.fields)
        for (auto& l : f) l.fill(0xFF);
    ASSERT_TRUE(readStream(counting(20), {2, 5, 16}, w));
    EXPECT_EQ(w.fields[0][0][5], 0);  // columns beyond the length
    EXPECT_EQ(w.fields[0][2][0], 0);  // the line a 16-high graphic does not use
    EXPECT_EQ(w.fields[2][0][0], 0);  // fields beyond the count
    EXPECT_EQ(w.fields[49][2][127], 0);
}

// Too few bytes are not an error: readStream returns true.
TEST(WorkArea, ShortStreamLeavesTheRestDark) {
    WorkArea w;
    ASSERT_TRUE(readStream(counting(3), {1, 4, 7}, w));
    EXPECT_EQ(w.fields[0][0][2], 3);
    EXPECT_EQ(w.fields[0][0][3], 0);
}

TEST(WorkArea, ShapeOutsideTheLimitsReadsAndWritesNothing) {
    const GraphicShape bad[] = {{38, 80, 7}, {1, 129, 7}, {1, 10, 9}, {0, 10, 7}};
    for (const GraphicShape& s : bad) {
        WorkArea w;
        w.fields[0][0][0] = 0x55;
        EXPECT_FALSE(readStream(counting(100), s, w));
        EXPECT_EQ(w, WorkArea{});
        // Lit again because readStream has just cleared it; writeStream must refuse although there
        // is a dot to write.
        w.fields[0][0][0] = 0x55;
        EXPECT_TRUE(writeStream(w, s).empty());
    }
}

// Dots outside the shape must not keep a graphic from counting as dark, or leftovers in the area
// would prevent its deletion.
TEST(WorkArea, SingleDarkFieldLooksOnlyAtTheGraphicsOwnDots) {
    struct Case {
        const char* what;
        GraphicShape shape;
        int field, line, column;  // a dot lit there; field -1 for none
        bool expect;
    };
    const Case cases[] = {
        {"all dark", {1, 10, 16}, -1, 0, 0, true},
        {"lit inside", {1, 10, 16}, 0, 1, 9, false},
        {"lit beyond the length", {1, 10, 16}, 0, 0, 10, true},
        {"lit on a line a 7-high graphic does not use", {1, 10, 7}, 0, 1, 0, true},
        {"lit on line 3 of 24 high", {1, 10, 24}, 0, 2, 0, false},
        {"two dark fields", {2, 10, 16}, -1, 0, 0, false},
        {"dark but outside the limits", {1, 10, 9}, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        WorkArea w;
        if (c.field >= 0) w.fields[c.field][c.line][c.column] = 0x08;
        EXPECT_EQ(isSingleDarkField(w, c.shape), c.expect) << c.what;
    }
}
