/*
 * Draws an emulated CGA screen into an image and compares single pixels with the expected palette
 * entries, for text and for mode 4. Each test sets up a Video, calls renderScreen with a time that
 * picks the blink phase, and probes points inside known cells. The image does not follow the Video
 * by itself, so every change needs another renderScreen before the next probe. Further tests cover
 * what the picture and the text dump rest on: glyph shapes, the code page 437 tables and the UTF-8
 * decoder.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/fonts.h"
#include "platform/screen_image.h"

using namespace gm::platform;
using namespace std::chrono_literals;

TEST(ScreenImage, TextCellsUseTheCgaColoursAndBackgroundBlinkRule) {
    Video v;
    v.setCursorShape({0x20, 0});  // cursor off
    v.setCursorPosition(0, {0, 0});
    // Attribute 1E is background 1 and foreground 14. The full block fills its cell, so any pixel
    // there shows the foreground.
    v.writeCharAttr(0, 0xDB, 0x1E);  // full block, yellow on blue
    v.setCursorPosition(0, {0, 1});
    // The second cell spans x 8 to 15, and a blank shows only background. While blinking is on,
    // the top attribute bit means blink, so background 9 is drawn as 9 - 8 = 1.
    v.writeCharAttr(0, ' ', 0x9F);  // background 9: blue with blinking on, light blue without
    ScreenImage img;
    renderScreen(v, 0ns, img);
    EXPECT_EQ(img.at(3, 8), kCgaColours[14]);
    EXPECT_EQ(img.at(12, 8), kCgaColours[1]);
    v.writeModeControl(0x09);  // blink bit clear: bright backgrounds
    renderScreen(v, 0ns, img);
    EXPECT_EQ(img.at(12, 8), kCgaColours[9]);
    // Bit 3 of the mode control register enables the picture: 09h has it, 01h does not.
    v.writeModeControl(0x01);  // display disabled: black
    renderScreen(v, 0ns, img);
    EXPECT_EQ(img.at(3, 8), kCgaColours[0]);
}

TEST(ScreenImage, BlinkingCharactersVanishInTheOffPhase) {
    Video v;
    v.setCursorShape({0x20, 0});
    v.writeCharAttr(0, 0xDB, 0x8E);
    ScreenImage img;
    renderScreen(v, 0ns, img);
    EXPECT_EQ(img.at(3, 8), kCgaColours[14]);
    // At time 0 the character is shown; 16 frames later only its background, colour 0, is left.
    renderScreen(v, kFramePeriod * 16, img);
    EXPECT_EQ(img.at(3, 8), kCgaColours[0]);
}

TEST(ScreenImage, CursorHiddenBySettingBitsThreeAndFour) {
    Video v;
    EXPECT_TRUE(cursorVisible(v));
    v.setCursorShape({static_cast<std::uint8_t>(6 | 0x18), 7});
    EXPECT_FALSE(cursorVisible(v));
    v.setCursorShape({6, 7});
    v.setCursorPosition(0, {2, 2});
    ScreenImage img;
    renderScreen(v, 0ns, img);
    EXPECT_EQ(img.at(2 * 8 + 3, 2 * 16 + 13), kCgaColours[7]);  // the underline cursor
    renderScreen(v, kFramePeriod * 8, img);
    EXPECT_EQ(img.at(2 * 8 + 3, 2 * 16 + 13), kCgaColours[0]);
}

TEST(ScreenImage, Mode4PixelsAreDoubledInTheirPalette) {
    Video v;
    v.setMode(4);
    v.writeColourSelect(0x00);  // palette 0, black background
    // Pixel (10, 5) covers x 20 to 21 and y 10 to 11 in the image; its neighbours start at x 22
    // and 24.
    v.setPixel(10, 5, 1);
    v.setPixel(11, 5, 2);
    v.setPixel(12, 5, 3);
    ScreenImage img;
    renderScreen(v, 0ns, img);
    EXPECT_EQ(img.at(20, 10), kCgaColours[2]);
    EXPECT_EQ(img.at(21, 11), kCgaColours[2]);
    EXPECT_EQ(img.at(22, 10), kCgaColours[4]);
    EXPECT_EQ(img.at(24, 10), kCgaColours[6]);
    EXPECT_EQ(img.at(0, 0), kCgaColours[0]);
    // 31h has bit 5 for palette 1, bit 4 for bright and 1 in the low nibble for the background.
    // The pixels stay as they are and only their colours change, value 1 from 2 to 11.
    v.writeColourSelect(0x31);  // palette 1, bright, blue background
    renderScreen(v, 0ns, img);
    EXPECT_EQ(img.at(20, 10), kCgaColours[11]);
    EXPECT_EQ(img.at(24, 10), kCgaColours[15]);
    EXPECT_EQ(img.at(0, 0), kCgaColours[1]);
}

TEST(ScreenImage, TextRowsDecodeCp437AndKeepTrailingBlanks) {
    Video v;
    const std::uint8_t line[] = {0xC9, 0xCD, 0xBB, 'A', 0x01};
    for (int i = 0; i < 5; ++i) {
        v.setCursorPosition(0, {0, static_cast<std::uint8_t>(i)});
        v.writeCharAttr(0, line[i], 0x0B);
    }
    auto rows = screenTextRows(v);
    ASSERT_EQ(rows.size(), 25u);
    // The rows are UTF-8, so substr counts bytes: four characters of three bytes and the one-byte
    // A make 13.
    EXPECT_EQ(rows[0].substr(0, 13), "╔═╗A☺");
    EXPECT_EQ(rows[1], std::string(80, ' '));
    EXPECT_EQ(screenAttributeRows(v)[0][3], 0x0B);
}

TEST(Fonts, GlyphsComeFromTheConsoleFontsInCodePage437Order) {
    // Full block, upper half, box corner: shapes any CP437 font must have.
    for (std::uint8_t row : glyph8x16(0xDB)) EXPECT_EQ(row, 0xFF);
    EXPECT_EQ(glyph8x16(0xDF)[1], 0xFF);
    EXPECT_EQ(glyph8x16(0xDF)[14], 0x00);
    for (std::uint8_t row : glyph8x8(0xDB)) EXPECT_EQ(row, 0xFF);
    for (std::uint8_t row : glyph8x16(0x00)) EXPECT_EQ(row, 0x00);
    // The three characters where the 8x8 font's own code page differs from 437 are not blank.
    for (std::uint8_t ch : {0x9B, 0x9D, 0xAF}) {
        // Counts the glyph rows with at least one pixel set, not the pixels.
        int lit = 0;
        for (std::uint8_t row : glyph8x8(ch)) lit += row != 0;
        EXPECT_GT(lit, 2) << int(ch);
    }
    EXPECT_NE(glyph8x8('A'), glyph8x8('B'));
}

TEST(Cp437, KnownCharactersRoundTrip) {
    EXPECT_EQ(cp437ToUnicode(0xB3), U'\u2502');
    EXPECT_EQ(cp437ToUnicode(0xDB), U'\u2588');
    EXPECT_EQ(cp437ToUnicode(0x9B), U'\u00A2');
    EXPECT_EQ(cp437ToUnicode(0xE1), U'\u00DF');
    EXPECT_EQ(cp437ToUnicode(0x7F), U'\u2302');
    for (int c = 1; c < 256; ++c) {
        if (c == 0x20) continue;
        // Passing for each code also proves that no two of the codes tried share a character.
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(c))), c) << c;
    }
}

// On success the position moves past the whole character, on refusal by one byte only. So for C3
// 41 the next call starts at 41 and still finds the A.
TEST(Utf8, DecodesWellFormedCharactersAndRefusesTheRest) {
    struct Case {
        const char* bytes;
        std::optional<char32_t> first;
        std::size_t after;
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'\u00E9', 2},
        {"\xE2\x82\xAC", U'\u20AC', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xC3", std::nullopt, 1},              // cut short
        {"\xC3\x41", std::nullopt, 1},          // no continuation
        {"\x80", std::nullopt, 1},              // stray continuation
        {"\xC0\xAF", std::nullopt, 1},          // overlong
        {"\xED\xA0\x80", std::nullopt, 1},      // surrogate
        {"\xF4\x90\x80\x80", std::nullopt, 1},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        std::string_view text(c.bytes);
        std::size_t at = 0;
        EXPECT_EQ(decodeUtf8(text, at), c.first) << testing::PrintToString(text);
        EXPECT_EQ(at, c.after) << testing::PrintToString(text);
    }
}
