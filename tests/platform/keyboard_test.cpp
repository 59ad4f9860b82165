/*
 * Checks how key names and characters become BIOS key codes, and how the keyboard buffer hands
 * them on. A code carries the scan code in its high byte and the character in its low byte; keys
 * without a character, such as F1, have 0 there. Modifiers travel beside the code as shift flags,
 * which the Keyboard takes over when the key is popped.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"

using namespace gm::platform;

TEST(KeyTable, NamesGiveTheCodesAnEnhancedBiosDelivers) {
    struct Case {
        const char* name;
        std::uint16_t code;
    };
    // Different keys may give one character: Ctrl-H is 2308h and Backspace 0E08h, and the scan
    // code tells them apart. Ctrl with a letter keeps the low five bits, so C, 43h, becomes 03h.
    // Shift-Up has the same code as Up, so the code alone does not show the Shift.
    const Case cases[] = {
        // Function keys and their modified forms.
        {"F1", 0x3B00},
        {"F10", 0x4400},
        {"F11", 0x8500},
        {"F12", 0x8600},
        {"Shift-F4", 0x5700},
        {"Shift-F5", 0x5800},
        {"Ctrl-F6", 0x6300},
        {"Ctrl-F8", 0x6500},
        {"Ctrl-F10", 0x6700},
        {"Alt-F1", 0x6800},
        {"Alt-F9", 0x7000},
        {"Shift-F11", 0x8700},
        {"Ctrl-F12", 0x8A00},
        {"Alt-F12", 0x8C00},
        // Cursor block.
        {"Home", 0x4700},
        {"Up", 0x4800},
        {"PgUp", 0x4900},
        {"Left", 0x4B00},
        {"Right", 0x4D00},
        {"End", 0x4F00},
        {"Down", 0x5000},
        {"PgDn", 0x5100},
        {"Ins", 0x5200},
        {"Del", 0x5300},
        {"Alt-PgUp", 0x9900},
        {"Alt-PgDn", 0xA100},
        {"Ctrl-PgUp", 0x8400},
        {"Ctrl-PgDn", 0x7600},
        {"Ctrl-Left", 0x7300},
        {"Ctrl-Right", 0x7400},
        {"Ctrl-Home", 0x7700},
        {"Ctrl-End", 0x7500},
        {"Shift-Up", 0x4800},
        {"Shift-Left", 0x4B00},
        // Editing keys.
        {"Enter", 0x1C0D},
        {"Esc", 0x011B},
        {"Tab", 0x0F09},
        {"Shift-Tab", 0x0F00},
        {"Backspace", 0x0E08},
        {"Ctrl-Backspace", 0x0E7F},
        {"Space", 0x3920},
        {"Ctrl-Enter", 0x1C0A},
        // Letters, Ctrl-letters, Alt-letters.
        {"a", 0x1E61},
        {"A", 0x1E41},
        {"z", 0x2C7A},
        {"Shift-q", 0x1051},
        {"Ctrl-A", 0x1E01},
        {"Ctrl-C", 0x2E03},
        {"Ctrl-c", 0x2E03},
        {"Ctrl-H", 0x2308},
        {"Ctrl-J", 0x240A},
        {"Ctrl-K", 0x250B},
        {"Ctrl-L", 0x260C},
        {"Ctrl-Z", 0x2C1A},
        {"Alt-T", 0x1400},
        {"Alt-t", 0x1400},
        {"Alt-Q", 0x1000},
        {"Alt-M", 0x3200},
        // Digits and punctuation.
        {"1", 0x0231},
        {"0", 0x0B30},
        {"Alt-1", 0x7800},
        {"Alt-9", 0x8000},
        {"Alt-0", 0x8100},
        {"Alt--", 0x8200},
        {"Alt-=", 0x8300},
        {"!", 0x0221},
        {"@", 0x0340},
        {"Ctrl-2", 0x0300},
        {"-", 0x0C2D},
        {"_", 0x0C5F},
        {"/", 0x352F},
        {"?", 0x353F},
        {",", 0x332C},
        {".", 0x342E},
        {"[", 0x1A5B},
        {"\\", 0x2B5C},
        {"|", 0x2B7C},
        {"~", 0x297E},
        {":", 0x273A},
        {"\"", 0x2822},
    };
    for (const Case& c : cases) {
        auto k = keyByName(c.name);
        // An ASSERT, because k is dereferenced next. A wrong code is just an EXPECT, so the rest
        // of the table is still tried.
        ASSERT_TRUE(k.has_value()) << c.name;
        EXPECT_EQ(k->code, c.code) << c.name << " gave " << std::hex << k->code;
    }
}

TEST(KeyTable, ModifiersAreReportedAsShiftFlags) {
    EXPECT_EQ(keyByName("Ctrl-F8")->shiftFlags, ShiftBits::kCtrl);
    EXPECT_EQ(keyByName("Alt-T")->shiftFlags, ShiftBits::kAlt);
    // A capital is typed with Shift, so plain A carries the flag although its name has no
    // modifier.
    EXPECT_EQ(keyByName("A")->shiftFlags, ShiftBits::kLeftShift);
    EXPECT_EQ(keyByName("a")->shiftFlags, 0);
    EXPECT_EQ(keyByName("Ctrl-Backspace")->shiftFlags, ShiftBits::kCtrl);
}

TEST(KeyTable, UnknownNamesAndImpossibleCombinationsAreRefused) {
    // A modifier needs a key after it, and the pair must have a code: Ctrl-2 gives 0300h, but
    // Ctrl-1 gives nothing. Names must fit in full, so Enterr is not taken as Enter.
    for (const char* name : {"", "F13", "Ctrl-", "Hyper-A", "Enterr", "Ctrl-1", "ab", "Shift-"})
        EXPECT_FALSE(keyByName(name).has_value()) << name;
}

TEST(KeyTable, EveryPrintableCharacterCanBeTyped) {
    // The bound must stay below 7Fh: where char is signed, a loop up to and including 7Fh would
    // never end, since c cannot exceed it.
    for (char c = 0x20; c < 0x7F; ++c) {
        auto k = keyForCharacter(c);
        ASSERT_TRUE(k.has_value()) << c;
        EXPECT_EQ(k->code & 0xFF, static_cast<std::uint8_t>(c)) << c;
    }
    EXPECT_FALSE(keyForCharacter('\x01').has_value());
}

TEST(Keyboard, BufferHoldsFifteenKeysAndPopSetsTheShiftFlags) {
    Keyboard kb;
    // The codes are simply fifteen different values. A BIOS key ring has sixteen slots with one
    // kept free, so the next key is refused, and the first pop still gives the oldest.
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.push({static_cast<std::uint16_t>(0x1E61 + i), 0}));
    EXPECT_FALSE(kb.push({0x3B00, 0}));
    EXPECT_EQ(kb.pop().code, 0x1E61);
    kb.flush();
    EXPECT_TRUE(kb.empty());
    kb.push({0x6500, ShiftBits::kCtrl});
    EXPECT_EQ(kb.peek()->code, 0x6500);
    // pop makes the flags stored with the key the current ones, so a program that reads the key
    // and then asks for the flags finds Ctrl held.
    kb.pop();
    EXPECT_EQ(kb.shiftFlags(), ShiftBits::kCtrl);
}

TEST(Keyboard, ALiveKeyboardKeepsTheFlagsItReports) {
    Keyboard kb;
    // Flags set from outside take precedence: the 0 carried by the popped key must not wipe them.
    kb.setShiftFlags(ShiftBits::kCtrl);
    kb.push({0x1E61, 0});
    kb.pop();
    EXPECT_EQ(kb.shiftFlags(), ShiftBits::kCtrl);
}
