// The preview grid's rule, the window's limits, and the grid written into a frame.

#include <gtest/gtest.h>

#include "camera/preview_grid.h"
#include "camera/window_moves.h"

namespace gm::camera {
namespace {

void light(CameraImage& image, int dot, int line) {
    image[static_cast<std::size_t>(line * IMAGE_LINE_BYTES + dot / 8)] |=
        static_cast<std::uint8_t>(0x80 >> (dot % 8));
}

// Image columns 0-3 of lines 0 and 1: none, upper only, lower only, both lit.
CameraImage fourPairs() {
    CameraImage image{};
    light(image, 1, 0);
    light(image, 2, 1);
    light(image, 3, 0);
    light(image, 3, 1);
    return image;
}

TEST(PreviewGrid, EachCellCountsTheLitDotsOfItsPairAgainstTheLevel) {
    struct Case {
        int level;
        bool invert;
        std::array<bool, 4> expect;  // cells of columns 0-3 (none, upper, lower, both lit)
    };
    const Case cases[] = {
        {0, false, {true, true, true, true}},    {1, false, {false, true, true, true}},
        {2, false, {false, false, false, true}}, {0, true, {true, true, true, true}},
        {1, true, {true, true, true, false}},    {2, true, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        CaptureSettings s;
        s.level = c.level;
        s.invertDots = c.invert;
        PreviewGrid grid = buildPreviewGrid(fourPairs(), s, 7);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(grid.on(0, j), c.expect[static_cast<std::size_t>(j)])
                << "level " << c.level << (c.invert ? " inverted" : "") << ", column " << j;
    }
    CaptureSettings all;
    all.level = 0;
    PreviewGrid full = buildPreviewGrid(CameraImage{}, all, 24);
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < GRID_COLUMNS; ++j) ASSERT_TRUE(full.on(i, j)) << i << "," << j;
}

TEST(PreviewGrid, TheWindowPicksItsColumnAndLinePair) {
    CameraImage image{};
    light(image, 127, 62);  // the last dot of the last line pair
    light(image, 127, 63);
    CaptureSettings s;
    s.windowColumn = 88;
    s.windowRow = 16;
    PreviewGrid grid = buildPreviewGrid(image, s, 16);
    EXPECT_TRUE(grid.on(15, 39));
    EXPECT_FALSE(grid.on(14, 39));
    EXPECT_FALSE(grid.on(15, 38));
}

TEST(WindowMoves, EachMoveStopsAtItsLimit) {
    for (auto [height, lastRow] : {std::pair{7, 25}, {16, 16}, {24, 8}}) {
        CaptureSettings s;
        int moves = 0;
        while (moveWindowDown(s, height)) ++moves;
        EXPECT_EQ(moves, lastRow) << "height " << height;
        EXPECT_EQ(s.windowRow, lastRow);
        // The window's last grid row then reads the image's last line pair.
        EXPECT_EQ(2 * (s.windowRow + height - 1) + 1, 63);
        while (moveWindowUp(s)) {
        }
        EXPECT_EQ(s.windowRow, 0);
    }
    CaptureSettings s;
    EXPECT_FALSE(moveWindowLeft(s));
    EXPECT_FALSE(moveWindowHome(s));
    for (int i = 0; i < 88; ++i) ASSERT_TRUE(moveWindowRight(s));
    EXPECT_FALSE(moveWindowRight(s));
    EXPECT_EQ(s.windowColumn, 88);
    // Left: a dot at a time within a byte, eight dots from a whole-byte position.
    std::vector<int> lefts;
    s.windowColumn = 18;
    while (moveWindowLeft(s)) lefts.push_back(s.windowColumn);
    EXPECT_EQ(lefts, (std::vector<int>{17, 16, 8, 0}));
    s.windowRow = 3;
    EXPECT_TRUE(moveWindowHome(s));
    EXPECT_EQ(s, CaptureSettings{});

    EXPECT_FALSE(changeLevel(s, +1));  // starts at 2
    EXPECT_TRUE(changeLevel(s, -1));
    EXPECT_TRUE(changeLevel(s, -1));
    EXPECT_FALSE(changeLevel(s, -1));
    s.soak = 5;
    EXPECT_FALSE(changeSoak(s, -10));
    EXPECT_EQ(s.soak, 5);
    s.soak = 9950;
    EXPECT_FALSE(changeSoak(s, +100));
    EXPECT_TRUE(changeSoak(s, +10));
    EXPECT_EQ(s.soak, 9960);
}

TEST(WriteGrid, BandsOfEightRowsBecomeColumnBytesUpToTheWidth) {
    // A diagonal of lit pairs: grid cell (i, i) on for i 0-23.
    CameraImage image{};
    for (int i = 0; i < 24; ++i) {
        light(image, i, 2 * i);
        light(image, i, 2 * i + 1);
    }
    CaptureSettings s;  // level 2, normal
    graphics::WorkField field{};
    for (auto& line : field) line.fill(0xAA);

    writeGridIntoFrame(buildPreviewGrid(image, s, 16), {field, 16, 20});
    for (int j = 0; j < 8; ++j) EXPECT_EQ(field[0][static_cast<std::size_t>(j)], 1 << j) << j;
    for (int j = 8; j < 16; ++j) EXPECT_EQ(field[0][static_cast<std::size_t>(j)], 0) << j;
    for (int j = 8; j < 16; ++j)
        EXPECT_EQ(field[1][static_cast<std::size_t>(j)], 1 << (j - 8)) << j;
    EXPECT_EQ(field[1][16], 0x00);
    EXPECT_EQ(field[0][19], 0x00);
    EXPECT_EQ(field[0][20], 0xAA);  // beyond the width
    EXPECT_EQ(field[2][0], 0xAA);   // a third line only for height 24

    // Height 7: bit 7 stays dark even where the image has dots on the grid's eighth row.
    CaptureSettings all;
    all.level = 0;
    graphics::WorkField seven{};
    writeGridIntoFrame(buildPreviewGrid(image, all, 7), {seven, 7, 128});
    for (int j = 0; j < GRID_COLUMNS; ++j)
        ASSERT_EQ(seven[0][static_cast<std::size_t>(j)], 0x7F) << j;
    EXPECT_EQ(seven[0][40], 0x00);
    EXPECT_EQ(seven[1][0], 0x00);
}

}  // namespace
}  // namespace gm::camera
