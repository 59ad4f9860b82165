/*
 * Drives Video in text mode and in graphics mode 4 through its cursor and drawing calls, then
 * reads cells, attributes, pixels and raw bytes back. Each test builds its own Video, so nothing
 * carries over between tests. Several tests check the cursor as well as the cells, because
 * teletype moves it while writeCharAttr leaves it in place. Text positions are zero-based with the
 * row first; pixels take x first.
 */
#include <gtest/gtest.h>

#include "platform/video.h"

using namespace gm::platform;

namespace {

// Reads page 0 and does not clip at the row's end, so a non-zero from needs a count that keeps
// from + count within 80.
std::string rowText(const Video& v, int row, int from = 0, int count = 80) {
    std::string s;
    for (int c = from; c < from + count; ++c) s += static_cast<char>(v.textChar(0, row, c));
    return s;
}

void type(Video& v, std::string_view text) {
    for (char c : text) v.teletype(static_cast<std::uint8_t>(c));
}

}  // namespace

TEST(Video, SetModeClearsTextToBlankGreyOnBlack) {
    Video v;
    v.poke(0, 'X');
    v.setMode(3);
    EXPECT_EQ(v.textChar(0, 0, 0), ' ');
    EXPECT_EQ(v.textAttr(0, 24, 79), 0x07);
    EXPECT_EQ(v.modeControl(), 0x29);
    EXPECT_EQ(v.cursorPosition(0), (CursorPos{0, 0}));
}

TEST(Video, TeletypeKeepsTheAttributeAlreadyInTheCell) {
    Video v;
    v.setCursorPosition(0, {3, 10});
    v.writeCharAttr(0, ' ', 0x1E, 5);  // a blue run, as screens lay down for later text
    v.setCursorPosition(0, {3, 10});
    type(v, "AB");
    EXPECT_EQ(v.textChar(0, 3, 10), 'A');
    EXPECT_EQ(v.textAttr(0, 3, 10), 0x1E);
    EXPECT_EQ(v.textAttr(0, 3, 11), 0x1E);
    EXPECT_EQ(v.textAttr(0, 3, 12), 0x1E);
    EXPECT_EQ(v.cursorPosition(0), (CursorPos{3, 12}));
}

TEST(Video, TeletypeWrapsPastColumn79) {
    Video v;
    v.setCursorPosition(0, {5, 78});
    type(v, "XYZ");
    EXPECT_EQ(v.textChar(0, 5, 78), 'X');
    EXPECT_EQ(v.textChar(0, 5, 79), 'Y');
    EXPECT_EQ(v.textChar(0, 6, 0), 'Z');
    EXPECT_EQ(v.cursorPosition(0), (CursorPos{6, 1}));
}

TEST(Video, ControlCharactersMoveTheCursorWithoutWriting) {
    Video v;
    int bells = 0;
    v.bellContext = &bells;
    v.onBell = [](void* ctx) { ++*static_cast<int*>(ctx); };
    v.setCursorPosition(0, {2, 5});
    // From column 5, a and b land in 5 and 6, BS steps back to 6, c replaces b, CR returns to
    // column 0 for d, and LF drops a row but keeps column 1, where e goes.
    type(v, "ab\bc\rd\ne\a");
    EXPECT_EQ(rowText(v, 2, 0, 8), "d    ac ");
    EXPECT_EQ(v.textChar(0, 3, 1), 'e');
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(v.textChar(0, 3, 2), ' ');  // BEL wrote nothing
    // BS at column 0 stays there.
    v.setCursorPosition(0, {4, 0});
    type(v, "\b");
    EXPECT_EQ(v.cursorPosition(0), (CursorPos{4, 0}));
}

TEST(Video, LineFeedOnTheLastRowScrollsUp) {
    Video v;
    v.setCursorPosition(0, {0, 0});
    type(v, "top");
    v.setCursorPosition(0, {1, 0});
    type(v, "second");
    v.setCursorPosition(0, {24, 0});
    // Paints all 80 cells because typing "bottom" leaves the cursor on column 6, and that cell
    // must hold 0x4F when the line feed scrolls.
    v.writeCharAttr(0, ' ', 0x4F, 80);
    type(v, "bottom\n");
    EXPECT_EQ(rowText(v, 0, 0, 6), "second");
    EXPECT_EQ(rowText(v, 23, 0, 6), "bottom");
    EXPECT_EQ(rowText(v, 24, 0, 6), "      ");
    // The new row takes the attribute found at the cursor.
    EXPECT_EQ(v.textAttr(0, 24, 0), 0x4F);
    EXPECT_EQ(v.cursorPosition(0), (CursorPos{24, 6}));
}

TEST(Video, WrapOnTheLastCellScrolls) {
    Video v;
    v.setCursorPosition(0, {24, 79});
    type(v, "QR");
    EXPECT_EQ(v.textChar(0, 23, 79), 'Q');
    EXPECT_EQ(v.textChar(0, 24, 0), 'R');
}

TEST(Video, ScrollWindowMovesOnlyTheWindow) {
    Video v;
    for (int r = 0; r < 25; ++r) {
        v.setCursorPosition(0, {static_cast<std::uint8_t>(r), 0});
        v.writeCharAttr(0, static_cast<std::uint8_t>('A' + r), 0x07, 80);
    }
    // Both corners are inclusive. Row r holds 'A' + r, so rows 5 to 7 start as F, G, H and end as
    // G, H and a blank row in 0x30.
    v.scrollUp({5, 10}, {7, 20}, 1, 0x30);
    EXPECT_EQ(v.textChar(0, 5, 10), 'G');
    EXPECT_EQ(v.textChar(0, 6, 20), 'H');
    EXPECT_EQ(v.textChar(0, 7, 15), ' ');
    EXPECT_EQ(v.textAttr(0, 7, 15), 0x30);
    EXPECT_EQ(v.textChar(0, 5, 9), 'F');    // left of the window
    EXPECT_EQ(v.textChar(0, 8, 15), 'I');   // below it
    v.scrollUp({0, 0}, {24, 79}, 0, 0x07);  // 0 lines clears
    EXPECT_EQ(v.textChar(0, 12, 40), ' ');
}

TEST(Video, WriteCharAttrRepeatsWithoutMovingTheCursor) {
    Video v;
    v.setCursorPosition(0, {10, 78});
    v.writeCharAttr(0, 0xC4, 0x0F, 4);
    EXPECT_EQ(v.textChar(0, 10, 79), 0xC4);
    EXPECT_EQ(v.textChar(0, 11, 1), 0xC4);
    EXPECT_EQ(v.textChar(0, 11, 2), ' ');
    EXPECT_EQ(v.cursorPosition(0), (CursorPos{10, 78}));
    EXPECT_EQ(v.readCharAttr(0), 0x0FC4);
}

TEST(Video, PagesAreFourKilobytesApartWithTheirOwnCursor) {
    Video v;
    v.setCursorPosition(2, {1, 1});
    v.writeCharAttr(2, 'P', 0x07);
    // A cell takes two bytes, character first, so row 1, column 1 is cell 81, at byte 162 of page
    // 2.
    EXPECT_EQ(v.peek(2 * kTextPageSize + (1 * 80 + 1) * 2), 'P');
    EXPECT_EQ(v.textChar(0, 1, 1), ' ');
    EXPECT_EQ(v.cursorPosition(0), (CursorPos{0, 0}));
}

TEST(Video, Mode4EvenLinesInTheFirstBankOddLinesInTheSecond) {
    Video v;
    v.setMode(4);
    EXPECT_EQ(v.modeControl(), 0x2A);
    struct Case {
        int x, y;
        std::size_t offset;
        std::uint8_t mask;
    };
    const Case cases[] = {
        {0, 0, 0x0000, 0xC0},          {3, 0, 0x0000, 0x03},
        {4, 0, 0x0001, 0xC0},          {0, 1, 0x2000, 0xC0},
        {0, 2, 0x0050, 0xC0},          {319, 199, 0x2000 + 99 * 80 + 79, 0x03},
        {8, 3, 0x2000 + 80 + 2, 0xC0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        // Clears the previous case's pixel, so the byte holds this one alone; colour 3 sets both
        // of its bits, which makes the byte equal the mask.
        v.setMode(4);
        v.setPixel(c.x, c.y, 3);
        EXPECT_EQ(Video::pixelByteOffset(c.x, c.y), c.offset);
        EXPECT_EQ(v.peek(c.offset), c.mask);
        EXPECT_EQ(v.pixel(c.x, c.y), 3);
    }
}

TEST(Video, Mode4TextDrawsGlyphsInTheirColourAndRecordsThem) {
    Video v;
    v.setMode(4);
    v.setCursorPosition(0, {10, 39});
    v.teletype('A', 2);
    EXPECT_EQ(v.graphicsText(10, 39).code, U'A');
    EXPECT_EQ(v.graphicsText(10, 39).colour, 2);
    EXPECT_EQ(v.cursorPosition(0), (CursorPos{11, 0}));
    // Every lit pixel of the cell has colour 2, and some are lit.
    int lit = 0;
    // Text cells are 8 by 8 pixels, so row 10 starts at y 80 and column 39 at x 312.
    for (int y = 80; y < 88; ++y)
        for (int x = 312; x < 320; ++x) {
            std::uint8_t p = v.pixel(x, y);
            EXPECT_TRUE(p == 0 || p == 2);
            lit += p == 2;
        }
    EXPECT_GT(lit, 8);
    v.setCursorPosition(0, {10, 39});
    EXPECT_EQ(v.readCharAttr(0), 0x0241);
}

TEST(Video, Mode4CellPatternCarriesItsStandIn) {
    Video v;
    v.setMode(4);
    std::array<std::uint8_t, 8> rows{0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
    v.drawCellPattern(12, 3, rows, 1, U'\u25A1');
    EXPECT_EQ(v.graphicsText(12, 3).code, U'\u25A1');
    EXPECT_EQ(v.pixel(24, 96), 1);
    EXPECT_EQ(v.pixel(25, 97), 0);
}
