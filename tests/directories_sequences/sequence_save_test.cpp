// F5 of the sequence editor end to end: the files written (bytes checked), the table entry with
// its stamp, the duplicate question, unchanged edits, new names for changed schedules,
// replacement in place, and the capacity check.

#include <gtest/gtest.h>

#include <filesystem>

#include "console/console.h"
#include "sequence_station.h"
#include "store/record_files.h"

namespace gm::directories {
namespace {

// Each test gives its keys to start, lays down files with addSequence, and only then calls
// runDirectory. The files, the table and the screen are examined once that call returns, so a
// state in the middle of the keys can be seen only through a shot.
class SequenceSave : public testing::SequenceStationTest {
  protected:
    // Lets a test notice a rewrite that leaves the same bytes, which comparing contents would
    // miss. The file must exist: this form of last_write_time throws when it does not.
    std::filesystem::file_time_type stampOf(const std::string& fileName) const {
        return std::filesystem::last_write_time(station->folder() / "SEQUENCE" / fileName);
    }
};

// The length of 4 keeps the NUL in the string; without it the constructor would stop at "OLD" and
// comparisons with the file's bytes would fail.
const std::string kOld("OLD\0", 4);

TEST_F(SequenceSave, CreatingStoresTheNamesUnderTheScheduleAndSelectsIt) {
    // The list is typed in lower case and with two blanks between names, yet the record holds
    // upper case and one comma: 7 + 1 + 6 + 1 + 5 characters and the NUL make 21 bytes.
    start("F1 \"12/25\" Enter \" 8:30\" Enter \"03\" Enter \"welcome,SALE_1  clock\" F5");
    addSequence("$MON0800.S01", kOld);
    addSequence("$TUE0800.S01", kOld);
    runDirectory();
    EXPECT_EQ(fileBytes("12250830.S03"), std::string("WELCOME,SALE_1,CLOCK\0", 21));
    const store::DirectoryEntry* e = entryNamed("12250830.S03");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->date >> 8, 0x78);  // the date's high byte after a save
    // Only the low byte is compared with today's packed date, since the high byte of a saved entry
    // is 0x78 whatever the day.
    EXPECT_EQ(e->date & 0xFF, store::packDosDate() & 0xFF);
    EXPECT_EQ(e->sortKey, '8');
    EXPECT_TRUE(store::entryMarked(*e));
    EXPECT_EQ(entriesInUse(), 3u);
    // Back in the directory on the saved sequence's cell, after the two weekdays.
    EXPECT_EQ(at(0, 31, 18), "MESSAGE SEQUENCING");
    // Rows count from 0, so 2 is the third cell.
    EXPECT_EQ(store::directoryCursor.pageRow, 2);
    EXPECT_TRUE(highlighted(2));
    EXPECT_EQ(cellText(2), " 12/25    8:30    3");
}

// "ON" is filled up to "ON_" so that the name keeps its twelve characters, the blank before "SUN"
// is dropped, and "23:" without minutes gives 2300.
TEST_F(SequenceSave, KeywordsAndTheirNames) {
    const struct {
        const char* date;
        const char* fileName;
    } cases[] = {{"ON", "$ON_2300.S20"},
                 {"OFF", "$OFF2300.S20"},
                 {" SUN", "$SUN2300.S20"},
                 {"2/29", "02292300.S20"}};
    for (const auto& c : cases) {
        SetUp();
        start(std::string("F1 \"") + c.date + "\" Enter \"23:\" Enter \"20\" Enter \"X\" F5");
        runDirectory();
        EXPECT_EQ(fileBytes(c.fileName), std::string("X\0", 2)) << c.date;
    }
}

// A key that is no answer rings the bell once and leaves the question open, so "x N" still ends in
// a refusal. Enter alone counts as Y, and both letters work in either case.
TEST_F(SequenceSave, TheDuplicateQuestionOfCreateMode) {
    const struct {
        const char* answer;
        bool replaced;
        std::size_t bells;
    } cases[] = {{"N", false, 0}, {"n", false, 0}, {"x N", false, 1},
                 {"Y", true, 0},  {"y", true, 0},  {"Enter", true, 0}};
    for (const auto& c : cases) {
        SetUp();
        // The shot comes after F5 and before the answer, so it catches the screen while the
        // question still stands.
        start(std::string("F1 \"ON\" Enter \"7:00\" Enter \"1\" Enter \"NEW\" F5 shot=question ") +
              c.answer + " F1");
        addSequence("$ON_0700.S01", kOld);
        runDirectory();
        std::ifstream shot(station->dumps() / "question.txt");
        std::string row;
        // Lines are read from row 0, so after 22 reads the string holds row 21.
        for (int r = 0; r <= 21; ++r) std::getline(shot, row);
        EXPECT_EQ(row.substr(0, 53), "--- Duplicate table entry found, DELETE (Y) or N ?   ")
            << c.answer;
        EXPECT_EQ(fileBytes("$ON_0700.S01"), c.replaced ? std::string("NEW\0", 4) : kOld)
            << c.answer;
        // One entry either way: a replacement takes over the old entry instead of adding a second
        // of the same name.
        EXPECT_EQ(entriesInUse(), 1u) << c.answer;
        EXPECT_EQ(station->bells(), c.bells) << c.answer;
        // F1 afterwards creates afresh: the typed values are gone.
        EXPECT_EQ(raw(4, 19, 7), "       ") << c.answer;
        EXPECT_EQ(recordArea(), std::string(320, ' ')) << c.answer;
    }
}

TEST_F(SequenceSave, EditModeWithoutChangesWritesNothing) {
    // Opening the editor and moving through its fields, in whatever order, must not count as a
    // change; only typing may.
    for (const char* keys :
         {"Enter F5", "Enter Enter Tab Right Left Shift-Tab F5", "Enter Shift-Tab F5"}) {
        SetUp();
        start(keys);
        addSequence("$MON0800.S01", kOld);
        const auto before = stampOf("$MON0800.S01");
        std::uint16_t time = 0, date = 0;
        // The function given to runDirectory runs once the files are loaded and before the keys,
        // so these are the entry's values from loading. A save would show in them, as it sets the
        // date's high byte to 0x78.
        runDirectory([&] {
            time = store::sequenceTable.entries[0].time;
            date = store::sequenceTable.entries[0].date;
        });
        EXPECT_EQ(at(0, 31, 18), "MESSAGE SEQUENCING") << keys;
        EXPECT_EQ(fileBytes("$MON0800.S01"), kOld) << keys;
        EXPECT_EQ(stampOf("$MON0800.S01"), before) << keys;
        EXPECT_EQ(sequenceFiles(), 1u) << keys;
        EXPECT_EQ(store::sequenceTable.entries[0].time, time) << keys;
        EXPECT_EQ(store::sequenceTable.entries[0].date, date) << keys;
    }
}

// The schedule is the file's name, so typing 12/26 over 12/25 leads to another file. The time and
// sign are left alone and carry over as 0830 and S03.
TEST_F(SequenceSave, AChangedDateSavesASecondFileAndKeepsTheFirst) {
    start("Enter \"12/26\" F5");
    addSequence("12250830.S03", std::string("A,B\0", 4));
    runDirectory();
    EXPECT_EQ(fileBytes("12250830.S03"), std::string("A,B\0", 4));
    EXPECT_EQ(fileBytes("12260830.S03"), std::string("A,B\0", 4));
    EXPECT_EQ(entriesInUse(), 2u);
    EXPECT_EQ(store::directoryCursor.pageRow, 1);
    EXPECT_TRUE(store::entryMarked(*entryNamed("12260830.S03")));
}

// Shift-Tab from the date, the editor's first field, goes back round to the message list. Right
// then steps over the comma, so the x lands on the L of "LIST".
TEST_F(SequenceSave, AChangedMessageListReplacesTheRecordInPlace) {
    start("Down Enter Shift-Tab \"NEW\" Right \"x\" F5");
    addSequence("$MON0800.S01", std::string("A\0", 2));
    addSequence("$TUE0800.S01", std::string("OLD,LIST\0", 9));
    addSequence("$WED0800.S01", std::string("C\0", 2));
    runDirectory();
    // "OLD,LIST" overtyped: NEW at cells 0-2, the comma kept, X at 4.
    EXPECT_EQ(fileBytes("$TUE0800.S01"), std::string("NEW,XIST\0", 9));
    EXPECT_EQ(sequenceFiles(), 3u);
    EXPECT_EQ(entriesInUse(), 3u);
    // Index 1 is the place the entry had between its neighbours; the replacement must not move it.
    const store::DirectoryEntry& e = store::sequenceTable.entries[1];
    EXPECT_EQ(store::entryFileName(e), "$TUE0800.S01");
    EXPECT_EQ(e.date >> 8, 0x78);
    EXPECT_TRUE(store::entryMarked(e));
    // The record is also read back from the store through the entry's first block, since a correct
    // file alone would not show that the copy in memory was renewed.
    std::array<std::uint8_t, 16> record{};
    store::ramDisk.readRecord(e.firstBlock, record);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 9), std::string("NEW,XIST\0", 9));
    // Three short records take one block each. A fourth block missing here would mean that the
    // replaced record's old block was never given back.
    EXPECT_EQ(store::ramDisk.freeBlockCount(), store::kBlockCount - 3);
    EXPECT_EQ(store::directoryCursor.pageRow, 1);
}

// With no sequence loaded, Enter on the empty directory still opens the editor, and its F5 adds an
// entry. The typed "1/5", "8:00" and "1" are filled with zeros to 0105, 0800 and S01.
TEST_F(SequenceSave, AnEmptyListSavesFromEditModeAsANewSequence) {
    start("Enter \"1/5\" Enter \"8:00\" Enter \"1\" Enter \"A\" F5");
    runDirectory();
    EXPECT_EQ(fileBytes("01050800.S01"), std::string("A\0", 2));
    EXPECT_EQ(entriesInUse(), 1u);
}

// Only the date is overtyped, so the time and sign complete the name of the Tuesday file already
// there. The keys hold no answer: a question as in create mode would leave the old bytes in place.
TEST_F(SequenceSave, EditModeSavingOntoAnotherSequenceReplacesItWithoutAsking) {
    start("Enter \"TUE\" F5");
    addSequence("$MON0800.S01", std::string("MINE\0", 5));
    addSequence("$TUE0800.S01", kOld);
    runDirectory();
    EXPECT_EQ(fileBytes("$TUE0800.S01"), std::string("MINE\0", 5));
    EXPECT_EQ(fileBytes("$MON0800.S01"), std::string("MINE\0", 5));
    EXPECT_EQ(entriesInUse(), 2u);
    EXPECT_EQ(station->bells(), 0u);
}

// The store full to its last block: every free block taken after loading.
void fillStore() {
    while (auto b = store::ramDisk.findFreeBlock()) store::ramDisk.markBlockUsed(*b);
}

// The store is filled after loading, so the check finds no free block. The last Enter closes the
// box, and the directory returns with neither a file nor an entry made.
TEST_F(SequenceSave, NoRoomForANewSequenceShowsTheBoxAndWritesNothing) {
    start("F1 \"ON\" Enter \"7:00\" Enter \"1\" Enter \"NEW\" F5 shot=box Enter");
    runDirectory(fillStore);
    std::ifstream shot(station->dumps() / "box.txt");
    std::string row;
    for (int r = 0; r <= 10; ++r) std::getline(shot, row);
    EXPECT_NE(row.find("INSUFFICIENT RAMDISK STORAGE AREA"), std::string::npos) << row;
    EXPECT_EQ(sequenceFiles(), 0u);
    EXPECT_EQ(entriesInUse(), 0u);
    EXPECT_EQ(at(0, 31, 18), "MESSAGE SEQUENCING");
}

// The old record's block counts as available to its replacement. With 0 blocks free, the one block
// is released and taken again, which leaves 0 free at the end.
TEST_F(SequenceSave, AReplacedRecordMayUseItsOwnBlocksInAFullStore) {
    start("Enter Shift-Tab \"NEW\" F5");
    addSequence("$ON_0700.S01", kOld);
    runDirectory(fillStore);
    EXPECT_EQ(fileBytes("$ON_0700.S01"), std::string("NEW\0", 4));
    EXPECT_EQ(entriesInUse(), 1u);
    EXPECT_EQ(store::ramDisk.freeBlockCount(), 0u);
}

// A record of 123 bytes: its estimate asks for one block, while loading the file back takes two
// (an empty one after a multiple of 123 bytes). With one block free the save is refused before
// anything is written, rather than the file written and its loading failing.
TEST_F(SequenceSave, TheCapacityCheckCoversWhatLoadingTheFileBackTakes) {
    std::string names;
    // Thirteen rounds of eight letters and a comma give 117 characters; the five added below make
    // 122.
    for (int i = 0; i < 13; ++i) names += "ABCDEFGH,";
    names += "ABCDE";  // 122 characters, and the NUL
    start("F1 \"ON\" Enter \"7:00\" Enter \"1\" Enter \"" + names + "\" F5 shot=box Enter");
    // Leaves exactly one block free, the case where an estimate of one block and a real need of
    // two part ways.
    runDirectory([] {
        while (store::ramDisk.freeBlockCount() > 1)
            store::ramDisk.markBlockUsed(*store::ramDisk.findFreeBlock());
    });
    std::ifstream shot(station->dumps() / "box.txt");
    std::string row;
    for (int r = 0; r <= 10; ++r) std::getline(shot, row);
    EXPECT_NE(row.find("INSUFFICIENT RAMDISK STORAGE AREA"), std::string::npos) << row;
    EXPECT_EQ(sequenceFiles(), 0u);
    EXPECT_EQ(entriesInUse(), 0u);
}

// The counterpart of the refusal above: four bytes with the NUL need one block even when loaded
// back, so the check must let the save take the last one.
TEST_F(SequenceSave, ARecordOfOneBlockFitsTheLastFreeBlock) {
    start("F1 \"ON\" Enter \"7:00\" Enter \"1\" Enter \"ABC\" F5");
    runDirectory([] {
        while (store::ramDisk.freeBlockCount() > 1)
            store::ramDisk.markBlockUsed(*store::ramDisk.findFreeBlock());
    });
    EXPECT_EQ(fileBytes("$ON_0700.S01"), std::string("ABC\0", 4));
    EXPECT_EQ(store::ramDisk.freeBlockCount(), 0u);
}

}  // namespace
}  // namespace gm::directories
