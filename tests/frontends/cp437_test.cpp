// Code page 437 as the terminal shows it: the characters the station draws its screens with.

#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace gm::platform {
namespace {

// Checks the code page table in both directions, then the UTF-8 encoder. A hand-picked sample is
// compared with literal characters, and a sweep over codes 1 to 255 shows that no character
// repeats and that unicodeToCp437 undoes cp437ToUnicode. Both are needed: two swapped entries
// would still pass the sweep, and only the sample can catch them.
TEST(Cp437ToUnicode, KnownCharacters) {
    struct Case {
        std::uint8_t code;
        char32_t shown;
    };
    const Case cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x02, U'\u263B'}, {0x03, U'\u2665'},
        {0x07, U'\u2022'}, {0x0F, U'\u263C'}, {0x10, U'\u25BA'}, {0x18, U'\u2191'},
        {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},
        {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x81, U'\u00FC'},
        {0x82, U'\u00E9'}, {0x9B, U'\u00A2'}, {0x9C, U'\u00A3'}, {0x9D, U'\u00A5'},
        {0x9E, U'\u20A7'}, {0xAF, U'\u00BB'}, {0xB0, U'\u2591'}, {0xB1, U'\u2592'},
        {0xB2, U'\u2593'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xBB, U'\u2557'},
        {0xBC, U'\u255D'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xC4, U'\u2500'},
        {0xC5, U'\u253C'}, {0xC8, U'\u255A'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'},
        {0xCE, U'\u256C'}, {0xD9, U'\u2518'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'},
        {0xDC, U'\u2584'}, {0xDD, U'\u258C'}, {0xDE, U'\u2590'}, {0xDF, U'\u2580'},
        {0xE0, U'\u03B1'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'}, {0xE6, U'\u00B5'},
        {0xEA, U'\u03A9'}, {0xF8, U'\u00B0'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'},
        {0xFB, U'\u221A'}, {0xFD, U'\u00B2'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp437ToUnicode(c.code), c.shown) << "code " << std::hex << int(c.code);
}

// Starts at 1 because code 0 is shown as a space, the same character as 0x20; with 0 included the
// insert would report a repeat, and the way back could give only one of the two codes.
TEST(Cp437ToUnicode, EveryCodeHasItsOwnCharacterAndComesBack) {
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) {
        char32_t c = cp437ToUnicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(seen.insert(c).second) << "code " << std::hex << code << " repeats a character";
        EXPECT_EQ(unicodeToCp437(c), static_cast<std::uint8_t>(code))
            << "code " << std::hex << code;
        // A terminal acts on characters below U+0020 instead of drawing them, so codes 0x01 to
        // 0x1F must map to symbols.
        EXPECT_GE(c, U' ') << "code " << std::hex << code << " would be a control character";
    }
    EXPECT_EQ(unicodeToCp437(U'\u20AC'), std::nullopt);  // the euro sign is not in the code page
}

TEST(AppendUtf8, EncodesEachLength) {
    struct Case {
        char32_t c;
        const char* utf8;
    };
    // One sample for each UTF-8 length. U+00E9 is 00011 101001 in binary, which gives C3 A9.
    const Case cases[] = {{U'A', "A"},
                          {U'\u00E9', "\xC3\xA9"},
                          {U'\u2502', "\xE2\x94\x82"},
                          {U'\U0001F600', "\xF0\x9F\x98\x80"}};
    for (const Case& c : cases) {
        std::string out;
        appendUtf8(out, c.c);
        EXPECT_EQ(out, c.utf8);
    }
}

}  // namespace
}  // namespace gm::platform
