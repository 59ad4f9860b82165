// MESSAGE SEQUENCING through the headless front-end: the list in the tables' order, the cell
// texts, the preview of the selected record, and the keys of the directory.

#include <gtest/gtest.h>

#include "console/console.h"
#include "sequence_station.h"

namespace gm::directories {
namespace {

using testing::padded;
using testing::transmission;

class SequenceDirectory : public testing::SequenceStationTest {};

TEST_F(SequenceDirectory, ListsKeywordGroupsThenDatedSequencesInTheTablesOrder) {
    start("");
    // In no particular order on disk.
    for (const char* name :
         {"12250830.S03", "$SUN0800.S01", "$ON_0700.S01", "01011200.S01", "$SAT1000.S05",
          "$MON0800.S01", "$OFF0900.S02", "$THU0800.S01", "$TUE0800.S01", "$WED0800.S01",
          "$FRI0800.S01", "01011200.S02", "$ON_0700.S02"})
        addSequence(name, std::string("A\0", 2));
    runDirectory();
    EXPECT_EQ(at(0, 31, 18), "MESSAGE SEQUENCING");
    EXPECT_EQ(at(0, 70, 6), "Page 1");
    const char* expected[] = {
        " OFF      9:00    2", " ON       7:00    1", " ON       7:00    2", " SUN      8:00    1",
        " MON      8:00    1", " TUE      8:00    1", " WED      8:00    1", " THU      8:00    1",
        " FRI      8:00    1", " SAT     10:00    5", " 01/01   12:00    1", " 01/01   12:00    2",
        " 12/25    8:30    3",
    };
    // The groups come as OFF, ON, the days from Sunday on, then dates by month and day; entries of
    // the same day and time follow by sign. The hour and the sign lose their leading zero, the
    // date keeps it: 12250830.S03 reads 12/25, 8:30 and 3.
    for (int cell = 0; cell < 13; ++cell) EXPECT_EQ(cellText(cell), expected[cell]) << cell;
    EXPECT_EQ(at(4, 27, 23), "----- End of List -----");
    EXPECT_TRUE(highlighted(0));
    EXPECT_EQ(station->attribute(3, 22), 0x20);  // 22 cells from one column left of the text
    EXPECT_EQ(station->attribute(3, 23), 0x0E);
    EXPECT_EQ(station->attribute(4, 2), 0x0E);
}

TEST_F(SequenceDirectory, ScreenRecords) {
    start("");
    runDirectory();
    // Box characters are compared here as single bytes, one per cell. In the text of row() they
    // take several bytes, so an offset there would not be a column.
    EXPECT_EQ(raw(2, 0, 26), "\xDA\xC4 DATE \xC4\xC2\xC4 TIME \xC2 SIGN \xBF ");
    // The third heading starts at column 2 * 26 = 52 and is 25 wide, so its colour ends at column
    // 76.
    EXPECT_EQ(raw(2, 52, 25), raw(2, 0, 25));
    EXPECT_EQ(station->attribute(2, 0), 0x1F);
    EXPECT_EQ(station->attribute(2, 76), 0x1F);
    EXPECT_EQ(station->attribute(2, 77), 0x07);
    std::string rule;
    for (int i = 0; i < 80; ++i) rule += "─";
    EXPECT_EQ(station->row(15), rule);
    EXPECT_EQ(station->attribute(15, 0), 0x07);
    EXPECT_EQ(station->attribute(16, 0), 0x0A);
    EXPECT_EQ(station->attribute(19, 79), 0x0A);
    EXPECT_EQ(station->attribute(21, 0), 0x0C);
    EXPECT_EQ(station->attribute(22, 0), 0x0F);
    EXPECT_EQ(station->row(23),
              " F1 - Create New Sequence      F4 - Delete   ESC - Exit   PgUp - Prior page     ");
    EXPECT_EQ(station->row(24),
              " F2 - Edit Selected Sequence   F9 - Send immediate        PgDn - Next page      ");
    EXPECT_EQ(station->attribute(24, 0), 0x0B);
    EXPECT_EQ(at(3, 1, 24), "--- No Entries Found ---");
}

TEST_F(SequenceDirectory, PreviewShowsTheSelectedRecordFromRowSixteen) {
    // The waits leave the keyboard idle long enough for both previews to be painted, first the
    // long record and then the short one over it.
    start("wait=0.1 Down wait=0.1");
    addSequence("$MON0800.S01", std::string("WELCOME,SALE_1,CLOCK\0", 21));
    // The bytes after the NUL must not show up. The explicit length is needed because a plain C
    // string would end at that NUL.
    addSequence("$TUE0800.S01", std::string("NEWS\0STALE", 10));
    runDirectory();
    EXPECT_TRUE(highlighted(1));
    EXPECT_EQ(recordArea(), padded("NEWS", 320));  // up to the NUL, the rest blanked
    EXPECT_EQ(station->attribute(16, 0), 0x0A);
}

TEST_F(SequenceDirectory, PreviewRunsAcrossBlocks) {
    std::string names;
    while (names.size() < 300) names += "ABCDEFGH,";
    // Cutting at 299 ends the text on the B of a name instead of a comma; with its NUL the record
    // is 300 bytes.
    names.resize(299);  // ends on a name character
    start("wait=0.1");
    addSequence("$MON0800.S01", names + '\0');
    runDirectory();
    EXPECT_EQ(recordArea(), padded(names, 320));
}

TEST_F(SequenceDirectory, PreviewIsSkippedWhenAKeyWaitsAndThatKeyIsKept) {
    // Without waits the second Down is already in the buffer when the first has moved the
    // selection.
    start("Down Down");
    addSequence("$MON0800.S01", std::string("ONE\0", 4));
    addSequence("$TUE0800.S01", std::string("TWO\0", 4));
    addSequence("$WED0800.S01", std::string("THREE\0", 6));
    runDirectory();
    EXPECT_TRUE(highlighted(2));  // both Downs were read: the buffer was not emptied
    // A painted preview would pad with blanks, so NUL cells prove that none took place.
    EXPECT_EQ(recordArea(), std::string(320, '\0'));  // erased by the page, never previewed
}

TEST_F(SequenceDirectory, Keys) {
    const struct {
        const char* keys;
        int cell;
        std::size_t bells;
    } cases[] = {
        {"F3", 0, 1},    {"x", 0, 1},  {"Down F3", 1, 1}, {"End", 2, 0},
        {"Right", 0, 1}, {"Up", 0, 1}, {"PgDn", 0, 1},    {"Down Down Down", 2, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        start(c.keys);
        for (const char* name : {"$MON0800.S01", "$TUE0800.S01", "$WED0800.S01"})
            addSequence(name, std::string("A\0", 2));
        runDirectory();
        EXPECT_EQ(store::directoryCursor.pageRow, c.cell) << c.keys;
        EXPECT_EQ(station->bells(), c.bells) << c.keys;
        EXPECT_TRUE(highlighted(c.cell)) << c.keys;
    }
}

TEST_F(SequenceDirectory, EscReturnsAndEnteringAgainMarksTheFirstEntry) {
    start("End Esc");
    addSequence("$MON0800.S01", std::string("A\0", 2));
    addSequence("$TUE0800.S01", std::string("B\0", 2));
    EXPECT_TRUE(runDirectory());
    EXPECT_EQ(directoryState.directoryKind, 'S');
    // The highlight of this list is 22 cells wide, and the value stays set after the directory has
    // returned.
    EXPECT_EQ(directoryState.cellWidth, 22);
    // End moved the selection to the second entry, yet the mark in the table is on the first.
    EXPECT_TRUE(store::entryMarked(store::sequenceTable.entries[0]));
}

TEST_F(SequenceDirectory, F1WithAFullTableSaysSoAndBeeps) {
    start("F1");
    for (int i = 0; i < 64; ++i) {
        char name[32];
        // The minute counter is split into hours and minutes, giving 64 different valid times from
        // 00:00 to 01:03.
        std::snprintf(name, sizeof name, "0101%02d%02d.S01", i / 60, i % 60);
        addSequence(name, std::string("A\0", 2));
    }
    runDirectory();
    EXPECT_EQ(at(21, 20, 32), "--- NO TABLE SPACE REMAINING ---");
    EXPECT_EQ(station->bells(), 1u);
    // The refusal comes before the editor opens, so the directory's title is still there.
    EXPECT_EQ(at(0, 31, 18), "MESSAGE SEQUENCING");
}

TEST_F(SequenceDirectory, F4DeletesTheSelectedSequenceAndItsFile) {
    start("Down F4 y");
    addSequence("$MON0800.S01", std::string("A\0", 2));
    addSequence("$TUE0800.S01", std::string("B\0", 2));
    addSequence("$WED0800.S01", std::string("C\0", 2));
    runDirectory();
    EXPECT_FALSE(fileBytes("$TUE0800.S01"));
    EXPECT_TRUE(fileBytes("$MON0800.S01"));
    EXPECT_EQ(entriesInUse(), 2u);
    // The entry behind the deleted one moves up into its cell.
    EXPECT_EQ(cellText(1), " WED      8:00    1");
    // The two records left are short and take one block each, so the deleted one has given its
    // block back.
    EXPECT_EQ(store::ramDisk.freeBlockCount(), store::kBlockCount - 2);
}

TEST_F(SequenceDirectory, F4AnsweredNoBeepsAndKeepsTheSequence) {
    start("F4 n");
    addSequence("$MON0800.S01", std::string("A\0", 2));
    runDirectory();
    EXPECT_TRUE(fileBytes("$MON0800.S01"));
    EXPECT_EQ(entriesInUse(), 1u);
    EXPECT_EQ(station->bells(), 1u);
}

TEST_F(SequenceDirectory, F9HandsTheSelectedEntryToTheTransmission) {
    for (bool accepts : {false, true}) {
        SetUp();
        // The answer is chosen before the run, and the call count of 1 in both rounds shows that
        // the count starts afresh in each.
        transmission.accepts = accepts;
        start("Down F9");
        addSequence("$MON0800.S01", std::string("A\0", 2));
        addSequence("$TUE0800.S04", std::string("B\0", 2));
        runDirectory();
        EXPECT_EQ(transmission.calls, 1u) << accepts;
        EXPECT_EQ(transmission.fileName, "$TUE0800.S04") << accepts;
        // Refused: a beep on the same cell. Sent: the directory afresh, page 1, first cell.
        EXPECT_EQ(station->bells(), accepts ? 0u : 1u) << accepts;
        EXPECT_EQ(store::directoryCursor.pageRow, accepts ? 0 : 1) << accepts;
        EXPECT_TRUE(highlighted(accepts ? 0 : 1)) << accepts;
        // The mark is not the selection: after a refusal cell 1 is highlighted while entry 0 still
        // has the mark.
        EXPECT_EQ(store::entryMarked(store::sequenceTable.entries[0]), true) << accepts;
    }
}

TEST_F(SequenceDirectory, F9OnAnEmptyListIsRefusedWithoutTheTransmission) {
    transmission.accepts = true;
    start("F9");
    runDirectory();
    EXPECT_EQ(transmission.calls, 0u);
    EXPECT_EQ(station->bells(), 1u);
}

}  // namespace
}  // namespace gm::directories
