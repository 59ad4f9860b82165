// The keyboard map against the station's key table, entry by entry, and the keys as the BIOS
// delivers them.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "data/keymap.h"
#include "message/key_translation.h"
#include "platform/keyboard.h"

namespace gm::message {
namespace {

// Formats a table index for failure messages as two or more hex digits with a trailing h, so 9
// prints as "09h" and 255 as "FFh". The z in the format matches std::size_t; an int passed there
// would not.
std::string hex(std::size_t v) {
    // Eight bytes are ample for the indices used here, which end at 255 and need three characters
    // and the terminator; snprintf would cut a longer value short, not overrun the array.
    char text[8];
    std::snprintf(text, sizeof text, "%02zXh", v);
    return text;
}

// The character table as the key table lists it: control characters one by one, printable
// characters their own code except seven, everything else 0.
std::array<std::uint8_t, 128> expectedCharacterMap() {
    // Value-initialised to 0, so codes that no step below fills, 00h and 7Fh, stay 0. An entry of
    // 0 means the key stores nothing.
    std::array<std::uint8_t, 128> m{};
    // The entries with value 0 (03h, 17h, 1Dh to 1Fh) change nothing in a zeroed table, but list
    // these control characters as deliberately without a code.
    const std::map<int, int> controls = {
        {0x01, 0x8A}, {0x02, 0x92}, {0x03, 0x00}, {0x04, 0x85}, {0x05, 0xAF}, {0x06, 0x86},
        {0x07, 0x8D}, {0x08, 0x81}, {0x09, 0xAA}, {0x0A, 0x82}, {0x0B, 0x83}, {0x0C, 0x84},
        {0x0D, 0x0D}, {0x0E, 0x93}, {0x0F, 0xAC}, {0x10, 0xAE}, {0x11, 0x8C}, {0x12, 0x87},
        {0x13, 0x8B}, {0x14, 0x88}, {0x15, 0xAB}, {0x16, 0x91}, {0x17, 0x00}, {0x18, 0x90},
        {0x19, 0x89}, {0x1A, 0x8F}, {0x1B, 0x1B}, {0x1C, 0xAD}, {0x1D, 0x00}, {0x1E, 0x00},
        {0x1F, 0x00},
    };
    for (auto [c, v] : controls) m[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(v);
    // Identity mapping first; the exceptions below overwrite single entries, so this loop must run
    // before them.
    for (int c = 0x20; c <= 0x7E; ++c)
        m[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    // Seven of these turn into another code, for example ; (3Bh) into : (3Ah), while the backslash
    // (5Ch) and the bar (7Ch) go to 0 and store nothing.
    const std::map<int, int> printableExceptions = {
        {0x22, 0x27}, {0x3B, 0x3A}, {0x5C, 0x00}, {0x5F, 0x2D}, {0x60, 0xB1},
        {0x7B, 0x5B}, {0x7D, 0x5D}, {0x7C, 0x00}, {0x7E, 0xB2},
    };
    for (auto [c, v] : printableExceptions)
        m[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(v);
    return m;
}

// Builds the table for keys that arrive with character 00h and are told apart by scan code alone.
// It has 256 entries because a scan code fills a whole byte, against 128 for the character table.
std::array<std::uint8_t, 256> expectedExtendedMap() {
    std::array<std::uint8_t, 256> m{};
    // Alt-0 has scan code 81h, after Alt-9, but the lowest code, A0h. It therefore breaks the rule
    // of the digit loop below and is listed here.
    const std::map<int, int> listed = {
        {0x14, 0x9A}, {0x21, 0x9B}, {0x2E, 0x9C}, {0x2F, 0x9D}, {0x30, 0x9E},
        {0x31, 0x9F}, {0x63, 0x8E}, {0x64, 0x95}, {0x65, 0x97}, {0x66, 0x96},
        {0x67, 0x80}, {0x70, 0xB3}, {0x81, 0xA0},
    };
    for (auto [s, v] : listed) m[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(v);
    // With digit 1 the entry is 78h and the value A1h; with digit 9 they are 80h and A9h.
    for (int digit = 1; digit <= 9; ++digit)  // Alt-1 .. Alt-9 are scan codes 78h .. 80h
        m[static_cast<std::size_t>(0x77 + digit)] = static_cast<std::uint8_t>(0xA0 + digit);
    return m;
}

// Compares whole tables, zero entries included, so a key that wrongly gained a code fails just as
// one that lost its code does.
TEST(KeyMap, EveryCharacterAndScanCodeEntry) {
    const auto chars = expectedCharacterMap();
    for (std::size_t c = 0; c < chars.size(); ++c)
        EXPECT_EQ(data::CHARACTER_KEY_MAP[c], chars[c])
            << "character " << hex(static_cast<std::size_t>(c));
    const auto ext = expectedExtendedMap();
    for (std::size_t s = 0; s < ext.size(); ++s)
        EXPECT_EQ(data::EXTENDED_KEY_MAP[s], ext[s])
            << "scan code " << hex(static_cast<std::size_t>(s));
}

// mapKey agrees with the tables for every character and scan code, apart from the three
// characters it treats itself.
TEST(KeyMap, MapKeyFollowsTheTables) {
    const auto chars = expectedCharacterMap();
    // Starts at 01h because a low byte of 00h marks an extended key, which is looked up by scan
    // code in the second loop.
    for (int c = 0x01; c < 0x80; ++c) {
        // These two do not follow the table alone: 08h depends on the Ctrl flag, and 1Bh is
        // refused although its table entry is 1Bh. Both have tests of their own below.
        if (c == 0x08 || c == 0x1B) continue;
        // The character sits in the low byte. The scan code 1Eh stays the same throughout, so the
        // expected result can come only from the character.
        const auto key = static_cast<std::uint16_t>(0x1E00 | c);
        // A table value of 0 is expected to come back as a default MappedKey, not as a stored byte
        // 00h.
        MappedKey want = chars[static_cast<std::size_t>(c)] == 0
                             ? MappedKey{}
                             : MappedKey{KeyRole::Stored, chars[static_cast<std::size_t>(c)]};
        EXPECT_EQ(mapKey(key, 0), want) << "character " << hex(static_cast<std::size_t>(c));
    }
    const auto ext = expectedExtendedMap();
    for (int s = 0; s < 256; ++s) {
        // Low byte 00h with the scan code above it: 78h becomes the key word 7800h, expected to be
        // stored as A1h.
        const auto key = static_cast<std::uint16_t>(s << 8);
        MappedKey want = ext[static_cast<std::size_t>(s)] == 0
                             ? MappedKey{}
                             : MappedKey{KeyRole::Stored, ext[static_cast<std::size_t>(s)]};
        EXPECT_EQ(mapKey(key, 0), want) << "scan code " << hex(static_cast<std::size_t>(s));
    }
}

struct NamedKeyCase {
    const char* key;  // as key scripts name it
    MappedKey want;
};

// Keys as the BIOS codes them, with the shift flags of the stroke.
TEST(KeyMap, KeysAsTheBiosDeliversThem) {
    // Pairs that share a character but differ in flags or scan code matter most here: Backspace
    // and Ctrl-H both carry 08h, yet only the second is stored, as 81h. Entries with {} are keys
    // that must store nothing.
    const NamedKeyCase cases[] = {
        {"Backspace", {KeyRole::Backspace, 0}},
        {"Ctrl-H", {KeyRole::Stored, 0x81}},
        {"Ctrl-J", {KeyRole::Stored, 0x82}},
        {"Ctrl-L", {KeyRole::Stored, 0x84}},
        {"Tab", {KeyRole::Stored, 0xAA}},
        {"Enter", {KeyRole::Stored, 0x0D}},
        {"Ctrl-\\", {KeyRole::Stored, 0xAD}},
        {"Ctrl-W", {}},
        {"Alt-T", {KeyRole::Stored, 0x9A}},
        {"Alt-F", {KeyRole::Stored, 0x9B}},
        {"Alt-C", {KeyRole::Stored, 0x9C}},
        {"Alt-N", {KeyRole::Stored, 0x9F}},
        {"Alt-0", {KeyRole::Stored, 0xA0}},
        {"Alt-1", {KeyRole::Stored, 0xA1}},
        {"Alt-9", {KeyRole::Stored, 0xA9}},
        {"Ctrl-F6", {KeyRole::Stored, 0x8E}},
        {"Ctrl-F8", {KeyRole::Stored, 0x97}},
        {"Ctrl-F10", {KeyRole::Stored, 0x80}},
        {"Alt-F9", {KeyRole::Stored, 0xB3}},
        {"F9", {}},
        {"Alt-X", {}},
        {"\"", {KeyRole::Stored, 0x27}},
        {";", {KeyRole::Stored, 0x3A}},
        {"_", {KeyRole::Stored, 0x2D}},
        {"`", {KeyRole::Stored, 0xB1}},
        {"~", {KeyRole::Stored, 0xB2}},
        {"{", {KeyRole::Stored, 0x5B}},
        {"}", {KeyRole::Stored, 0x5D}},
        {"|", {}},
        {"\\", {}},
        {"a", {KeyRole::Stored, 'a'}},
        {"A", {KeyRole::Stored, 'A'}},
        {"Esc", {}},
    };
    for (const auto& c : cases) {
        auto stroke = platform::keyByName(c.key);
        // An assertion, not an expectation, because the next line dereferences the stroke; an
        // unknown key name ends the test here.
        ASSERT_TRUE(stroke) << c.key;
        EXPECT_EQ(mapKey(stroke->code, stroke->shiftFlags), c.want) << c.key;
    }
}

// Crosses both scan codes, 0Eh and 23h, with both states of Ctrl (bit 04h of the BIOS shift
// flags), which shows that the flag decides and the scan code does not.
TEST(KeyMap, BackspaceIsCtrlHOnlyWhileCtrlIsHeld) {
    EXPECT_EQ(mapKey(0x0E08, 0x00).role, KeyRole::Backspace);
    EXPECT_EQ(mapKey(0x0E08, 0x04), (MappedKey{KeyRole::Stored, 0x81}));
    EXPECT_EQ(mapKey(0x2308, 0x00).role, KeyRole::Backspace);  // the code alone does not decide
    // Another shift bit set beside Ctrl must not hide it, so the flag has to be tested as a bit
    // and not compared as a whole value.
    EXPECT_EQ(mapKey(0x2308, 0x04 | 0x02), (MappedKey{KeyRole::Stored, 0x81}));
}

TEST(KeyMap, NothingStoresABytesNoRecordHolds) {
    EXPECT_EQ(mapKey(0x1A1B, 0x04).role, KeyRole::Refused);  // Ctrl-[: Esc with another scan code
    // These characters lie beyond the 128 entries of the character table, so mapKey must turn them
    // away before it uses them as an index.
    for (int c = 0x80; c <= 0xFF; ++c)                       // Alt-keypad characters
        EXPECT_EQ(mapKey(static_cast<std::uint16_t>(c), 0).role, KeyRole::Refused) << c;
}

}  // namespace
}  // namespace gm::message
