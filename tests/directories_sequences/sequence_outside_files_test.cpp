// Sequence files written elsewhere: empty, without a NUL, with bytes that are no name, longer than
// the 320 cells, under short names. They load as the loader takes any file, show without harm, and
// their files change only when the operator saves.

#include <gtest/gtest.h>

#include <map>

#include "console/console.h"
#include "sequence_station.h"

namespace gm::directories {
namespace {

using testing::padded;

class OutsideSequenceFiles : public testing::SequenceStationTest {
  protected:
    // Every sequence file and its bytes.
    std::map<std::string, std::string> allFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& f : std::filesystem::directory_iterator(station->folder() / "SEQUENCE")) {
            std::string name = f.path().filename().string();
            files[name] = *fileBytes(name);
        }
        return files;
    }
};

std::string longList() {
    std::string s;
    while (s.size() < 400) s += "AB,";
    return s;  // 402 bytes, no NUL
}

const std::string kOdd("A\r\nB\x07$C\xFF\x80", 9);

TEST_F(OutsideSequenceFiles, LoadAndShowWithoutHarm) {
    const struct {
        const char* name;
        std::string bytes;
        std::string preview;  // the first cells from row 16
    } cases[] = {
        {"$MON0800.S01", "", ""},
        {"$MON0800.S01", "ABC", "ABC"},  // the rest of its block is zero
        {"$MON0800.S01", kOdd + std::string("\0TAIL", 5), kOdd},
        {"$MON0800.S01", longList(), longList().substr(0, 320)},
        {"A.S01", std::string("X\0", 2), "X"},
        {"B.SAB", std::string("Y\0", 2), "Y"},
    };
    for (const auto& c : cases) {
        SetUp();
        start("wait=0.1");
        addSequence(c.name, c.bytes);
        runDirectory();
        EXPECT_EQ(entriesInUse(), 1u) << c.name;
        EXPECT_EQ(recordArea(), padded(c.preview, 320)) << c.name;
        EXPECT_EQ(station->bells(), 0u) << c.name;  // a BEL byte is a glyph, not a beep
        EXPECT_EQ(station->row(20), std::string(80, ' ')) << c.name;
        EXPECT_EQ(fileBytes(c.name), c.bytes) << c.name;
    }
}

TEST_F(OutsideSequenceFiles, BrowsingAndEditingWithoutSavingChangesNoFile) {
    start(
        "wait=0.1 Enter Esc Down wait=0.1 Enter F5 Down wait=0.1 Enter \"1\" Left Esc Down "
        "wait=0.1 Enter Shift-Tab Del Esc End wait=0.1 Enter F10 Home Esc");
    addSequence("$MON0800.S01", "");
    addSequence("$TUE0800.S01", "ABC");
    addSequence("$WED0800.S01", kOdd);
    addSequence("$THU0800.S01", longList());
    addSequence("A.S01", std::string("X\0", 2));
    const auto before = allFiles();
    EXPECT_TRUE(runDirectory());
    EXPECT_EQ(allFiles(), before);
    EXPECT_EQ(entriesInUse(), 5u);
}

TEST_F(OutsideSequenceFiles, SavingBytesThatAreNoNameIsRefusedAtTheFirstOfThem) {
    start("Enter Tab Tab Right \"2\" F5");
    addSequence("$WED0800.S01", kOdd);
    runDirectory();
    EXPECT_EQ(at(21, 20, 50), "*** ERROR - UNDEFINED OR INVALID MESSAGE DATA ****");
    EXPECT_EQ(cursor().row, 16);
    EXPECT_EQ(cursor().column, 1);  // the CR after "A"
    EXPECT_EQ(fileBytes("$WED0800.S01"), kOdd);
    EXPECT_EQ(sequenceFiles(), 1u);
}

TEST_F(OutsideSequenceFiles, AnEmptyFileEditedAndSavedGetsItsNul) {
    start("Enter Shift-Tab \"HELLO\" F5");
    addSequence("$MON0800.S01", "");
    runDirectory();
    EXPECT_EQ(fileBytes("$MON0800.S01"), std::string("HELLO\0", 6));
    EXPECT_EQ(entriesInUse(), 1u);
}

TEST_F(OutsideSequenceFiles, ALongListSavedUnderANewDateKeepsThe320Cells) {
    start("Enter \"TUE\" F5");
    addSequence("$MON0800.S01", longList());
    runDirectory();
    std::string cells = longList().substr(0, 320);  // ends with a name in the last two cells
    EXPECT_EQ(fileBytes("$TUE0800.S01"), cells + '\0');
    EXPECT_EQ(fileBytes("$MON0800.S01"), longList());
}

TEST_F(OutsideSequenceFiles, AShortNameOpensWithWhatItHolds) {
    start("Enter");
    addSequence("A.S01", std::string("X\0", 2));
    runDirectory();
    EXPECT_EQ(raw(4, 19, 7), " A./S0 ");
    EXPECT_EQ(raw(6, 19, 7), " 1 :   ");
    EXPECT_EQ(raw(8, 19, 4), "    ");
    EXPECT_EQ(recordArea(), padded("X", 320));
}

}  // namespace
}  // namespace gm::directories
