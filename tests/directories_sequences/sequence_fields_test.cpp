// The sequence save's field parsers on the cells as the screen holds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directories/sequence_fields.h"

namespace gm::directories {
namespace {

// `typed` padded with blanks to `cells` (the editable cells and the spare cell).
std::vector<std::uint8_t> field(const std::string& typed, std::size_t cells = 6) {
    std::vector<std::uint8_t> v(typed.begin(), typed.end());
    v.resize(cells, ' ');
    return v;
}

struct DateCase {
    const char* typed;
    bool valid;
    SequenceDate date;
};

TEST(SequenceFields, Date) {
    const DateCase cases[] = {
        {"2/29", true, {"", 2, 29}},  // always accepted
        {"2/30", false, {}},
        {"13/01", false, {}},
        {"0/5", false, {}},
        {"12/0", false, {}},
        {"12/25", true, {"", 12, 25}},
        {" 1/5", true, {"", 1, 5}},
        {"01/05", true, {"", 1, 5}},
        {"1/ 5", true, {"", 1, 5}},  // blanks before the day
        {"4/31", false, {}},
        {"12/31", true, {"", 12, 31}},
        {"1/5 7", true, {"", 1, 5}},  // the day ends at a blank
        {"12/", false, {}},
        {"/5", false, {}},
        {"125", false, {}},  // no "/"
        {"1 /5", false, {}},
        {"1/5x", false, {}},
        {"1//5", false, {}},
        {"", false, {}},  // blanks only
        {"OFF", true, {"OFF", 0, 0}},
        {"ON", true, {"ON_", 0, 0}},
        {"SUN", true, {"SUN", 0, 0}},
        {" SAT", true, {"SAT", 0, 0}},
        {"  THU", true, {"THU", 0, 0}},  // the reading ends after five cells
        {"MONDA", false, {}},            // MONDAY cut by the five cells
        {"O N", false, {}},
        {"ONE", false, {}},
        {"OFF X", false, {}},
        {"MO", false, {}},
        {"XYZ", false, {}},
        {"ZON", false, {}},  // a keyword starts with A-Y
        {"on", false, {}},   // the editor types upper case; lower case is not a letter here
        {"$ON", false, {}},
        {"T1E", false, {}},
    };
    for (const DateCase& c : cases) {
        auto got = parseDateField(field(c.typed));
        ASSERT_EQ(got.has_value(), c.valid) << '"' << c.typed << '"';
        if (c.valid) {
            EXPECT_EQ(*got, c.date) << '"' << c.typed << '"';
        }
    }
}

TEST(SequenceFields, DateReadsTheSpareCellOnlyAfterASlash) {
    // "12/25" takes the spare cell as its sixth: a digit there (pushed out by Ins) is the day's.
    EXPECT_FALSE(parseDateField(field("12/255")));
    EXPECT_EQ(parseDateField(field("12/2 5")), (SequenceDate{"", 12, 2}));
    // Without a "/" the reading stops at the fifth cell.
    EXPECT_EQ(parseDateField(field("  SUNX")), (SequenceDate{"SUN", 0, 0}));
    // Free entries' NULs are not blanks.
    EXPECT_FALSE(parseDateField(std::vector<std::uint8_t>{'1', '/', '5', 0, 0, ' '}));
}

struct TimeCase {
    const char* typed;
    bool valid;
    SequenceTime time;
};

TEST(SequenceFields, Time) {
    const TimeCase cases[] = {
        {"8:", true, {8, 0}},      {":30", true, {0, 30}},
        {":", true, {0, 0}},       {"24:00", false, {}},
        {"12:60", false, {}},      {"0830", false, {}},  // no ":"
        {"23:59", true, {23, 59}}, {"00:00", true, {0, 0}},
        {" 8:30", true, {8, 30}},  // the directory's leading blank of the hour
        {"8: 30", true, {8, 30}},  {"8:3", true, {8, 3}},
        {"8 :30", false, {}},      {"8:3 0", false, {}},
        {"8:3x", false, {}},       {"a:30", false, {}},
        {"", false, {}},           {"8::3", false, {}},
    };
    for (const TimeCase& c : cases) {
        auto got = parseTimeField(field(c.typed));
        ASSERT_EQ(got.has_value(), c.valid) << '"' << c.typed << '"';
        if (c.valid) {
            EXPECT_EQ(*got, c.time) << '"' << c.typed << '"';
        }
    }
}

TEST(SequenceFields, Sign) {
    const struct {
        std::vector<std::uint8_t> cells;
        int sign;  // 0: invalid
    } cases[] = {
        {{' ', '7'}, 7}, {{'0', '7'}, 7},  {{'7', ' '}, 7}, {{'0', ' '}, 0},
        {{'2', '1'}, 0}, {{'2', '0'}, 20}, {{'1', ' '}, 1}, {{' ', ' '}, 0},
        {{0, '5'}, 5},   {{0, 0}, 0},      {{'A', '1'}, 0}, {{'1', '-'}, 0},
    };
    for (const auto& c : cases) {
        auto got = parseSignField(c.cells);
        std::string shown(c.cells.begin(), c.cells.end());
        ASSERT_EQ(got.has_value(), c.sign != 0) << '"' << shown << '"';
        if (c.sign) {
            EXPECT_EQ(*got, c.sign) << '"' << shown << '"';
        }
    }
}

TEST(SequenceFields, MessagesBuildTheRecordOfSingleCommasAndANul) {
    const struct {
        const char* typed;
        std::string record;
    } cases[] = {
        {"AB,,CD  EF", std::string("AB,CD,EF\0", 9)},
        {"WELCOME,SALE_1,CLOCK", std::string("WELCOME,SALE_1,CLOCK\0", 21)},
        {"  , A ,", std::string("A\0", 2)},
        {"", std::string("\0", 1)},
        {"12345678 X", std::string("12345678,X\0", 11)},
    };
    for (const auto& c : cases) {
        auto cells = field(c.typed, kMessageFieldCells);
        EXPECT_FALSE(checkMessagesField(cells).offendingCell) << c.typed;
        auto record = buildSequenceRecord(cells);
        EXPECT_EQ(std::string(record.begin(), record.end()), c.record) << c.typed;
    }
}

TEST(SequenceFields, MessagesNameOfTheLastCellsHasNoCommaAfterIt) {
    std::vector<std::uint8_t> cells(kMessageFieldCells, ' ');
    cells[0] = 'A';
    for (std::size_t k = kMessageFieldCells - 3; k < kMessageFieldCells; ++k) cells[k] = 'Z';
    auto record = buildSequenceRecord(cells);
    EXPECT_EQ(std::string(record.begin(), record.end()), std::string("A,ZZZ\0", 6));
}

TEST(SequenceFields, MessagesRefuseANinthCharacterAndBytesThatAreNoName) {
    const struct {
        const char* typed;
        std::size_t offending;
    } cases[] = {
        {"ABCDEFGHI", 8},  // the ninth character
        {"OK,ABCDEFGHIJ", 11}, {"AB-CD", 2}, {"ab", 0}, {"A.B", 1}, {"A;B", 1},
    };
    for (const auto& c : cases) {
        auto check = checkMessagesField(field(c.typed, kMessageFieldCells));
        ASSERT_TRUE(check.offendingCell) << c.typed;
        EXPECT_EQ(*check.offendingCell, c.offending) << c.typed;
    }
}

TEST(SequenceFields, MessagesEstimateCountsNameCharactersAndChangesOfSeparator) {
    // A B , , C D _ _ E F and 310 blanks: 6 characters; "," after B, " " after D, " " after F.
    EXPECT_EQ(checkMessagesField(field("AB,,CD  EF", kMessageFieldCells)).estimatedLength, 9u);
    // A first blank has no cell before it and counts.
    EXPECT_EQ(checkMessagesField(field(" A", kMessageFieldCells)).estimatedLength, 3u);
    // Blank, comma, blank: each differs from the cell before.
    EXPECT_EQ(checkMessagesField(field("A , B", kMessageFieldCells)).estimatedLength, 6u);
}

TEST(SequenceFields, FileNameOfTheSchedule) {
    EXPECT_EQ(sequenceFileName({"", 12, 25}, {8, 30}, 3), "12250830.S03");
    EXPECT_EQ(sequenceFileName({"ON_", 0, 0}, {7, 0}, 1), "$ON_0700.S01");
    EXPECT_EQ(sequenceFileName({"SUN", 0, 0}, {23, 59}, 20), "$SUN2359.S20");
    EXPECT_EQ(sequenceFileName({"", 1, 5}, {0, 0}, 9), "01050000.S09");
}

}  // namespace
}  // namespace gm::directories
