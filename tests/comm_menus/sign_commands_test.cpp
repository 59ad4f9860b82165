// The connected menu's answers: offsets, the clock hour, the clear keys, the user count field.

#include <gtest/gtest.h>

#include "../../comm/menus/src/sign_commands.h"

namespace gm::comm {
namespace sign_commands_test {

// The answer is two cells: both blank for 0, a sign and a digit, or a digit followed by a blank or
// another digit. Negative values therefore stop at -9 while positive ones reach 99.
TEST(SignCommands, SignedOffsetAnswers) {
    struct Case {
        const char* field;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"  ", 0},
        {"+3", 3},
        {"-9", -9},
        {"5 ", 5},
        {"12", 12},
        {"99", 99},
        {"+ ", std::nullopt},
        {" 3", std::nullopt},
        {"3+", std::nullopt},
        {"--", std::nullopt},
        {"a1", std::nullopt},
        {"-12", -1},  // only the two cells count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(parseSignedOffset(std::string_view(c.field).substr(0, 2)), c.value);
    }
}

// The sum wraps both ways: 22 + 3 = 25 gives 1, and 2 - 9 = -7 gives 17.
TEST(SignCommands, ClockHourWrapsAroundTheDay) {
    EXPECT_EQ(offsetHour(22, 3), 1);
    EXPECT_EQ(offsetHour(2, -9), 17);
    EXPECT_EQ(offsetHour(23, 12), 11);
    EXPECT_EQ(offsetHour(9, 0), 9);
}

// A key in either case gives its capital letter, C and a carriage return. Other keys, Esc (0x1B)
// among them, give no command.
TEST(SignCommands, ClearKeysInEitherCase) {
    EXPECT_EQ(clearCommandFor('a'), "AC\r");
    EXPECT_EQ(clearCommandFor('S'), "SC\r");
    EXPECT_EQ(clearCommandFor('m'), "MC\r");
    EXPECT_EQ(clearCommandFor('G'), "GC\r");
    EXPECT_EQ(clearCommandFor('x'), std::nullopt);
    EXPECT_EQ(clearCommandFor(0x1B), std::nullopt);
}

// The field is 12 cells wide: ten for the number with its commas, then two blanks. Leading zeros
// become blanks, but a count of zero keeps one 0.
TEST(SignCommands, UserCountStaysRightAligned) {
    struct Case {
        const char* reply;
        const char* field;
    };
    const Case cases[] = {
        {"UC00012345", "    12,345  "}, {"UC12345678", "12,345,678  "},
        {"UC00000000", "         0  "}, {"UC00000010", "        10  "},
        {"UC00100000", "   100,000  "}, {"UC01000000", " 1,000,000  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(userCountField(c.reply), c.field);
    }
}

}  // namespace sign_commands_test
}  // namespace gm::comm
