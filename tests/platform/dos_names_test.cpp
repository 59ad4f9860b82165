/*
 * Checks three conversions: matching a name against a wildcard pattern, turning a host name into
 * an upper-case 8.3 name, and packing seconds into a DOS time and date.
 */
#include <gtest/gtest.h>

#include "platform/dos_files.h"

using namespace gm::platform;

TEST(DosWildcards, MatchAsDosDoes) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "HELLO.MSG", true},
        {"*.*", "NOEXT", true},
        {"*.MSG", "HELLO.MSG", true},
        {"*.MSG", "HELLO.MS", false},
        {"*.msg", "HELLO.MSG", true},
        {"*.S??", "$ON_0800.S01", true},
        {"*.S??", "X.S", true},
        {"*.S??", "X.T01", false},
        {"USER???.PIX", "USER101.PIX", true},
        {"USER???.PIX", "USER1.PIX", true},
        {"USER???.PIX", "USER1011.PIX", false},
        {"USER???.PIX", "USERS.PIX", true},
        {"A?C", "ABC", true},
        {"A?C", "AC", false},
        {"*", "NOEXT", true},
        {"*", "HELLO.MSG", false},
        {"H*.MSG", "HELLO.MSG", true},
        {"H*O.MSG", "HELLO.MSG", true},  // * fills the part
        {"????????.???", "ABCDEFGH.XYZ", true},
        {"HELLO", "HELLO.MSG", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dosWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(DosNames, UpperCaseEightDotThree) {
    EXPECT_EQ(dosNameOf("hello.msg"), "HELLO.MSG");
    EXPECT_EQ(dosNameOf("MQ900.CFG"), "MQ900.CFG");
    EXPECT_EQ(dosNameOf("$ON_0800.S01"), "$ON_0800.S01");
    EXPECT_EQ(dosNameOf("pictures"), "PICTURES");
    EXPECT_EQ(dosNameOf("A-B_C"), "A-B_C");
    for (const char* bad : {"", ".", "..", "toolongname.msg", "a.msgx", "a b.msg", "a.b.c", "x+y",
                            "semi;colon", ".hidden", "a*.msg", "a?"})
        EXPECT_FALSE(dosNameOf(bad).has_value()) << bad;
    // The second argument lets wildcards through; the same text is refused above without it.
    EXPECT_EQ(dosNameOf("a*.msg", true), "A*.MSG");
}

TEST(DosStamps, PackedTimeAndDate) {
    // 2026-12-22 09:30:17 (naive seconds).
    std::int64_t t = 1797931817;
    FileStamp s = packStamp(t);
    // Seconds are kept in units of two, so 17 becomes 8 and would list as 16.
    EXPECT_EQ(s.time, (9 << 11) | (30 << 5) | 8);
    EXPECT_EQ(s.date, ((2026 - 1980) << 9) | (12 << 5) | 22);
    EXPECT_EQ(packStamp(0).date, (1 << 5) | 1);  // before 1980: the earliest DOS date
}
