/*
 * Checks the text pieces a row of the graphics list is built from: padded numbers, date, time,
 * graphic number and name. Each piece has a fixed width, because the row places them in fixed
 * columns.
 */
#include <gtest/gtest.h>

#include "directories/graphic_row_text.h"

namespace gm::directories {
namespace {

// Fills in just the stamp; the casts narrow to the header's field sizes.
graphics::GraphicHeader stamped(int year, int month, int day, int hour, int minute) {
    graphics::GraphicHeader h;
    h.year = static_cast<std::uint16_t>(year);
    h.month = static_cast<std::uint8_t>(month);
    h.day = static_cast<std::uint8_t>(day);
    h.hour = static_cast<std::uint8_t>(hour);
    h.minute = static_cast<std::uint8_t>(minute);
    return h;
}

TEST(GraphicRowText, DigitsWithLeadingZerosOrBlanks) {
    struct Case {
        unsigned value;
        int width;
        const char* zeros;
        const char* blanks;
    };
    // Only the last digits that fit are kept: 1050 in 3 places is "050", and its leading zero then
    // turns blank. Inner zeros and the last digit stay, as in "100" and "  0".
    const Case cases[] = {
        {7, 3, "007", "  7"},   {0, 3, "000", "  0"},    {10, 3, "010", " 10"},
        {128, 3, "128", "128"}, {1050, 3, "050", " 50"}, {16, 2, "16", "16"},
        {7, 2, "07", " 7"},     {2, 1, "2", "2"},        {0, 1, "0", "0"},
        {100, 3, "100", "100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zeroPadded(c.value, c.width), c.zeros) << c.value;
        EXPECT_EQ(blankPadded(c.value, c.width), c.blanks) << c.value;
    }
}

TEST(GraphicRowText, TwelveHourTime) {
    struct Case {
        int hour, minute;
        const char* expect;
    };
    const Case cases[] = {
        {12, 5, "12:05a"},                     // noon keeps its 12 and its "a"
        {13, 5, " 1:05p"}, {0, 30, " 0:30a"},  // midnight stays 0
        {9, 0, " 9:00a"},  {11, 59, "11:59a"}, {23, 59, "11:59p"}, {22, 7, "10:07p"},
    };
    // Hours above 12 lose 12 and take the "p"; the hour is padded with a blank, the minutes with a
    // zero.
    for (const Case& c : cases)
        EXPECT_EQ(graphicTimeText(stamped(2026, 1, 1, c.hour, c.minute)), c.expect) << c.hour;
}

TEST(GraphicRowText, DateIsMonthDayAndTwoYearDigits) {
    EXPECT_EQ(graphicDateText(stamped(2003, 7, 4, 0, 0)), "07/04/03");
    EXPECT_EQ(graphicDateText(stamped(1992, 12, 31, 0, 0)), "12/31/92");
    EXPECT_EQ(graphicDateText(stamped(2000, 1, 1, 0, 0)), "01/01/00");
}

TEST(GraphicRowText, NumberAndName) {
    // Slots count from 0, shown numbers from 101.
    EXPECT_EQ(graphicNumberText(0), "101");
    EXPECT_EQ(graphicNumberText(99), "200");
    graphics::GraphicHeader h;
    h.name = graphics::blankName();
    const std::string name = "ABCDEFGHIJ";
    std::copy(name.begin(), name.end(), h.name.begin());
    // The header keeps more characters than the eight the list shows.
    EXPECT_EQ(graphicNameText(h), "ABCDEFGH");
}

}  // namespace
}  // namespace gm::directories
