// What the terminal shows for a video state: text cells, the braille sign area, the text layer.

#include "tty/terminal_screen.h"
#include "tty/font_cells.h"

#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/screen_image.h"

namespace gm::tty {
namespace {

using platform::kFramePeriod;
using platform::Nanos;
using platform::Video;

void putText(Video& v, int page, int row, int column, std::uint8_t ch, std::uint8_t attr) {
    std::size_t at = static_cast<std::size_t>(page) * platform::kTextPageSize +
                     static_cast<std::size_t>((row * 80 + column) * 2);
    v.poke(at, ch);
    v.poke(at + 1, attr);
}

// Lights sign dot (dx, dy): its 2x2 pixels.
void lightDot(Video& v, int dx, int dy, std::uint8_t value = 3) {
    for (int i = 0; i < 4; ++i) v.setPixel(dx * 2 + (i & 1), dy * 2 + (i >> 1), value);
}

TEST(ComposeText, CellsTakeCharacterAndColours) {
    Video v;
    v.setMode(3);
    v.writeModeControl(0x09);  // display on, bright backgrounds
    putText(v, 0, 0, 0, 'A', 0x1E);
    putText(v, 0, 3, 7, 0xB3, 0x4F);
    putText(v, 0, 24, 79, 0xDB, 0xC1);  // bright red background while blinking is off
    putText(v, 0, 10, 10, 0x00, 0x07);
    TermScreen s = composeScreen(v, Nanos{0});
    EXPECT_EQ(s.at(0, 0), (TermCell{U'A', 14, 1}));
    EXPECT_EQ(s.at(3, 7), (TermCell{U'\u2502', 15, 4}));
    EXPECT_EQ(s.at(24, 79), (TermCell{U'\u2588', 1, 12}));
    EXPECT_EQ(s.at(10, 10), (TermCell{U' ', 7, 0}));
    EXPECT_EQ(s.at(1, 1), (TermCell{U' ', 7, 0}));
}

TEST(ComposeText, BlinkingCharactersFollowMachineTime) {
    Video v;
    v.setMode(3);  // blink bit set
    putText(v, 0, 5, 5, 'B', 0x9E);
    TermScreen on = composeScreen(v, Nanos{0});
    TermScreen off = composeScreen(v, Nanos{16 * kFramePeriod.count()});
    EXPECT_EQ(on.at(5, 5), (TermCell{U'B', 14, 1}));
    EXPECT_EQ(off.at(5, 5), (TermCell{U'B', 1, 1}));  // foreground gone, the character kept
}

TEST(ComposeText, ShownPageAndFortyColumns) {
    Video v;
    v.setMode(3);
    putText(v, 1, 2, 3, 'P', 0x07);
    v.setDisplayPage(1);
    EXPECT_EQ(composeScreen(v, Nanos{0}).at(2, 3).ch, U'P');

    v.setMode(1);
    // 40-column pages are 2 KB; a cell is two terminal cells wide.
    v.poke(static_cast<std::size_t>((4 * 40 + 6) * 2), 'W');
    v.poke(static_cast<std::size_t>((4 * 40 + 6) * 2 + 1), 0x2F);
    v.setCursorPosition(0, {4, 6});
    TermScreen s = composeScreen(v, Nanos{0});
    EXPECT_EQ(s.at(4, 12), (TermCell{U'W', 15, 2}));
    EXPECT_EQ(s.at(4, 13), (TermCell{U' ', 2, 2}));
    EXPECT_TRUE(s.cursorShown);
    EXPECT_EQ(s.cursorColumn, 12);
}

TEST(ComposeText, CursorShapeAndVisibility) {
    struct Case {
        platform::CursorShape shape;
        bool shown, block;
    };
    const Case cases[] = {
        {{6, 7}, true, false},  {{0, 7}, true, true},      {{3, 7}, true, true},
        {{4, 7}, true, false},  {{0x20, 7}, false, false}, {{0x0E, 0x0F}, false, false},
        {{7, 6}, false, false},
    };
    for (const Case& c : cases) {
        Video v;
        v.setMode(3);
        v.setCursorPosition(0, {21, 33});
        v.setCursorShape(c.shape);
        TermScreen s = composeScreen(v, Nanos{0});
        EXPECT_EQ(s.cursorShown, c.shown) << int(c.shape.start) << "-" << int(c.shape.end);
        if (c.shown) {
            EXPECT_EQ(s.blockCursor, c.block) << int(c.shape.start) << "-" << int(c.shape.end);
            EXPECT_EQ(s.cursorRow, 21);
            EXPECT_EQ(s.cursorColumn, 33);
        }
    }
}

TEST(ComposeScreen, BlankedDisplayShowsNothing) {
    Video v;
    v.setMode(3);
    putText(v, 0, 0, 0, 'X', 0x1F);
    v.writeModeControl(0x21);  // display enable clear
    TermScreen s = composeScreen(v, Nanos{0});
    EXPECT_EQ(s.at(0, 0), (TermCell{U' ', 0, 0}));
    EXPECT_FALSE(s.cursorShown);
}

TEST(BrailleFor, DotsAreNumberedAsUnicodeDoes) {
    // Unicode braille: dots 1-3 down the left column, 4-6 down the right, 7 and 8 at the bottom.
    struct Case {
        int row, column;
        char32_t shown;
    };
    const Case cases[] = {{0, 0, U'\u2801'}, {1, 0, U'\u2802'}, {2, 0, U'\u2804'},
                          {3, 0, U'\u2840'}, {0, 1, U'\u2808'}, {1, 1, U'\u2810'},
                          {2, 1, U'\u2820'}, {3, 1, U'\u2880'}};
    for (const Case& c : cases) {
        std::array<std::array<std::uint8_t, 2>, 4> dots{};
        dots[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)] = 3;
        EXPECT_EQ(brailleFor(dots), c.shown) << c.row << "," << c.column;
    }
    std::array<std::array<std::uint8_t, 2>, 4> all{};
    for (auto& r : all) r = {1, 2};
    EXPECT_EQ(brailleFor(all), U'\u28FF');
}

class ComposeSignArea : public ::testing::Test {
  protected:
    void SetUp() override {
        v.setMode(4);
        v.writeColourSelect(0x00);  // palette 0 on black: 1 green, 2 red, 3 brown
    }
    TermScreen compose() const { return composeScreen(v, Nanos{0}); }
    Video v;
};

TEST_F(ComposeSignArea, EachSignDotIsOneBrailleDot) {
    // Dot (dx, dy) lies in terminal cell (dy / 4, dx / 2).
    lightDot(v, 0, 0);
    lightDot(v, 3, 1);
    lightDot(v, 159, 31);
    TermScreen s = compose();
    EXPECT_EQ(s.at(0, 0), (TermCell{U'\u2801', 6, 0}));
    EXPECT_EQ(s.at(0, 1), (TermCell{U'\u2810', 6, 0}));
    EXPECT_EQ(s.at(7, 79), (TermCell{U'\u2880', 6, 0}));
    EXPECT_EQ(s.at(0, 2), (TermCell{U' ', 0, 0}));
}

TEST_F(ComposeSignArea, AnyLitPixelLightsItsDot) {
    v.setPixel(11, 5, 3);  // the lower right pixel of dot (5, 2)
    EXPECT_EQ(compose().at(0, 2).ch, U'\u2820');
}

TEST_F(ComposeSignArea, CellsTakeTheColourOfWhatTheyShow) {
    // The frame: a red line across row 0; lit dots two rows below share its cells.
    for (int dx = 0; dx < 40; ++dx) lightDot(v, dx, 0, 2);
    for (int dx = 0; dx < 10; ++dx) lightDot(v, dx, 2, 3);
    // The length bar: a green line on a row of its own.
    for (int dx = 0; dx < 20; ++dx) lightDot(v, dx, 13, 1);
    // The editor's cursor: one red dot among lit ones, one green dot on a dark one.
    for (int dx = 60; dx < 64; ++dx)
        for (int dy = 16; dy < 20; ++dy) lightDot(v, dx, dy, 3);
    lightDot(v, 61, 17, 2);
    lightDot(v, 100, 20, 1);
    TermScreen s = compose();
    EXPECT_EQ(s.at(0, 1).fg, 6) << "lit dots under the frame";
    EXPECT_EQ(s.at(0, 10).fg, 4) << "the frame alone";
    EXPECT_EQ(s.at(3, 5).fg, 2) << "the length bar";
    EXPECT_EQ(s.at(4, 30).fg, 4) << "cursor on a lit dot";
    EXPECT_EQ(s.at(4, 31).fg, 6) << "lit dots beside it";
    EXPECT_EQ(s.at(5, 50).fg, 2) << "cursor on a dark dot";
}

TEST_F(ComposeSignArea, PaletteAndBackgroundFromTheColourSelect) {
    v.writeColourSelect(0x31);  // palette 1, bright, blue background
    lightDot(v, 0, 0, 3);
    lightDot(v, 2, 0, 1);
    TermScreen s = compose();
    EXPECT_EQ(s.at(0, 0), (TermCell{U'\u2801', 15, 1}));
    EXPECT_EQ(s.at(0, 1), (TermCell{U'\u2801', 11, 1}));
    EXPECT_EQ(s.at(0, 5), (TermCell{U' ', 1, 1}));
    EXPECT_EQ(s.at(20, 5), (TermCell{U' ', 1, 1}));
}

TEST_F(ComposeSignArea, TextRowsShowTheTextLayerTwoCellsAColumn) {
    v.setCursorPosition(0, {12, 12});
    for (char c : std::string("MODE")) v.teletype(static_cast<std::uint8_t>(c), 3);
    v.drawCellPattern(20, 39, {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}, 2, U'\u2666');
    v.setCursorPosition(0, {2, 3});
    v.teletype('X', 1);  // in the sign area: its pixels are the font's X, so that is shown
    lightDot(v, 0, 8);   // and dots beside it stay dots
    TermScreen s = compose();
    EXPECT_EQ(s.at(12, 24), (TermCell{U'M', 6, 0}));
    EXPECT_EQ(s.at(12, 25), (TermCell{U' ', 0, 0}));
    EXPECT_EQ(s.at(12, 26), (TermCell{U'O', 6, 0}));
    EXPECT_EQ(s.at(12, 30), (TermCell{U'E', 6, 0}));
    EXPECT_EQ(s.at(20, 78), (TermCell{U'\u2666', 4, 0}));
    EXPECT_EQ(s.at(2, 6), (TermCell{U'X', 2, 0}));
    EXPECT_EQ(s.at(2, 7), (TermCell{U' ', 0, 0}));
    EXPECT_EQ(s.at(2, 0).ch, U'\u2801');
    EXPECT_FALSE(s.cursorShown);
}

TEST_F(ComposeSignArea, RowsWithoutTextShowTheirPictureBelowTheSignArea) {
    // A picture's tagline on text rows 20 and 22: dots, as in the sign area.
    lightDot(v, 0, 80);    // scan lines 160-161: terminal row 20, first dot row of column 0
    lightDot(v, 159, 83);  // row 20's last dot row, last column
    lightDot(v, 10, 88, 2);
    // Row 22 also holds text: the text layer wins there and its dots are not shown.
    v.setCursorPosition(0, {22, 30});
    v.teletype('T', 1);
    TermScreen s = compose();
    EXPECT_EQ(s.at(20, 0), (TermCell{U'\u2801', 6, 0}));
    EXPECT_EQ(s.at(20, 79), (TermCell{U'\u2880', 6, 0}));
    EXPECT_EQ(s.at(20, 1), (TermCell{U' ', 0, 0}));
    EXPECT_EQ(s.at(22, 5), (TermCell{U' ', 0, 0}));
    EXPECT_EQ(s.at(22, 60), (TermCell{U'T', 2, 0}));
    EXPECT_EQ(s.at(21, 40), (TermCell{U' ', 0, 0}));
}

// Draws `text` in the PC's 8x8 font as pixels of `value`, its first character's left edge at x and
// its top at y, as a picture such as the logo carries it.
void drawFontText(Video& v, int x, int y, std::string_view text, std::uint8_t value) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const platform::Glyph8x8& g = platform::glyph8x8(static_cast<std::uint8_t>(text[i]));
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit)
                if (g[static_cast<std::size_t>(row)] & (0x80 >> bit))
                    v.setPixel(x + static_cast<int>(i) * 8 + bit, y + row, value);
    }
}

// The characters of terminal row `row` from `column` on, every other cell (one a character cell).
std::u32string everyOther(const TermScreen& s, int row, int column, std::size_t count) {
    std::u32string out;
    for (std::size_t i = 0; i < count; ++i) out += s.at(row, column + 2 * static_cast<int>(i)).ch;
    return out;
}

bool isBraille(char32_t c) {
    return c >= U'\u2800' && c <= U'\u28FF';
}

TEST_F(ComposeSignArea, TextDrawnInThePicturesFontIsShownAsText) {
    struct Case {
        const char* name;
        int x, y;  // where the text's first character is drawn
        std::uint8_t value;
        std::string_view text;
        int row, column;  // the terminal cell of its first character
        std::uint8_t colour;
    };
    // Palette 0 on black: 1 green (2), 2 red (4), 3 brown (6).
    const Case cases[] = {
        {"a tagline half a character cell off the grid", 52, 104, 3, "MESSAGE PROGRAMMING STATION",
         13, 13, 6},
        {"a key line on the grid", 64, 176, 1, "PRESS ANY KEY, 1-2!", 22, 16, 2},
        {"lower case in the sign area", 0, 8, 2, "abc xyz", 1, 0, 4},
        {"the last cell pair of a row", 312, 56, 3, "Q", 7, 78, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v.setMode(4);
        v.writeColourSelect(0x00);
        drawFontText(v, c.x, c.y, c.text, c.value);
        TermScreen s = compose();
        std::u32string expected;
        for (char ch : c.text) expected += static_cast<char32_t>(ch);
        EXPECT_EQ(everyOther(s, c.row, c.column, c.text.size()), expected);
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            const int at = c.column + 2 * static_cast<int>(i);
            EXPECT_EQ(s.at(c.row, at).fg, c.text[i] == ' ' ? 0 : c.colour) << "cell " << at;
            EXPECT_EQ(s.at(c.row, at + 1), (TermCell{U' ', 0, 0})) << "cell " << at + 1;
        }
        if (c.column > 0) {
            EXPECT_EQ(s.at(c.row, c.column - 1), (TermCell{U' ', 0, 0}));
        }
    }
}

TEST_F(ComposeSignArea, CellsThatAreNotExactlyOneGlyphStayDots) {
    struct Case {
        const char* name;
        void (*draw)(Video&);
    };
    const Case cases[] = {
        {"a glyph with one pixel more",
         [](Video& v) {
             drawFontText(v, 40, 104, "A", 3);
             v.setPixel(47, 111, 3);
         }},
        {"a glyph with one pixel less",
         [](Video& v) {
             drawFontText(v, 40, 104, "A", 3);
             for (int x = 40; x < 48; ++x)
                 if (v.pixel(x, 104)) {
                     v.setPixel(x, 104, 0);
                     break;
                 }
         }},
        {"a glyph in two colours",
         [](Video& v) {
             drawFontText(v, 40, 104, "A", 3);
             for (int x = 40; x < 48; ++x)
                 if (v.pixel(x, 110)) v.setPixel(x, 110, 1);
         }},
        {"a lit block (a block glyph)",
         [](Video& v) {
             for (int y = 104; y < 112; ++y)
                 for (int x = 40; x < 48; ++x) v.setPixel(x, y, 3);
         }},
        {"a glyph a scan line off the row", [](Video& v) { drawFontText(v, 40, 105, "A", 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v.setMode(4);
        v.writeColourSelect(0x00);
        c.draw(v);
        TermScreen s = compose();
        EXPECT_TRUE(isBraille(s.at(13, 10).ch) && s.at(13, 10).ch != U'\u2800')
            << std::hex << static_cast<unsigned>(s.at(13, 10).ch);
        EXPECT_TRUE(isBraille(s.at(13, 11).ch))
            << std::hex << static_cast<unsigned>(s.at(13, 11).ch);
    }
}

TEST(FontCharacters, SignDotsNeverReadAsCharacters) {
    // Every pattern of the 4 x 4 sign dots (2 x 2 pixels each) a character cell holds, forty
    // patterns to a row: none is a character, so the simulated sign always shows as dots.
    constexpr int kPatterns = 1 << 16;
    for (int first = 0; first < kPatterns; first += 40) {
        Video v;
        v.setMode(4);
        for (int cell = 0; cell < 40 && first + cell < kPatterns; ++cell)
            for (int bit = 0; bit < 16; ++bit)
                if ((first + cell) >> bit & 1) lightDot(v, cell * 4 + bit % 4, bit / 4);
        const auto found = fontCharactersInRow(v, 0);
        for (int column = 0; column < 80; ++column)
            ASSERT_EQ(found[static_cast<std::size_t>(column)].ch, 0u)
                << "patterns from " << first << ", terminal column " << column;
    }
}

}  // namespace
}  // namespace gm::tty
