// Record files: paths, stamps, writing with its error screen, deleting, loading back, the shared
// save and the capacity check.

#include <gtest/gtest.h>

#include "console/program_state.h"
#include "station_fixture.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"
#include "test_support/table_names.h"

namespace gm::store {
namespace {

using testing::patternBytes;
using testing::StationTest;

// The span only points into the string, so it must be used before the string goes. A temporary
// passed inside a call lives until that call returns; keeping the span longer would leave it
// dangling. A plain literal stops at its first zero byte, so records holding one are built with
// std::string and an explicit length.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

using test::names;

std::string recordOf(const DirectoryEntry& e, std::size_t size) {
    std::string out(size, '\0');
    // The byte count from readRecord sets the final length, so a record shorter than `size`
    // compares unequal instead of being padded with zeros.
    std::size_t n =
        ramDisk.readRecord(e.firstBlock, {reinterpret_cast<std::uint8_t*>(out.data()), size});
    out.resize(n);
    return out;
}

// The second name is a full 8.3 name of 12 characters. Its entry also carries the current mark in
// a byte of the name field, and the mark must not find its way into the path.
TEST(RecordPaths, AreTheDirectoryABackslashAndTheFileName) {
    DirectoryEntry e{};
    setEntryFileName(e, "HELLO.MSG");
    EXPECT_EQ(buildRecordPath(MESSAGE_DIRECTORY, e).view(), ".\\MESSAGE\\HELLO.MSG");
    setEntryFileName(e, "$ON_0800.S01");
    e.name[kMarkByte] = kCurrentMark;
    EXPECT_EQ(buildRecordPath(SEQUENCE_DIRECTORY, e).view(), ".\\SEQUENCE\\$ON_0800.S01");
}

// Time is hour << 11, minute << 5 and half the seconds: 09:30:00 gives 4800h + 3C0h = 4BC0h. Odd
// seconds and hundredths are lost, so 00:00:01 packs to 0 just like midnight. Date is (year -
// 1980) << 9, month << 5 and day: 2026-12-22 gives 5C00h + 180h + 16h = 5D96h. 2107 is the last
// year that fits, with all seven year bits set.
TEST(PackedStamps, FollowTheDosLayout) {
    const struct {
        dos::DosTime t;
        std::uint16_t packed;
    } times[] = {{{0, 0, 0, 0}, 0x0000},
                 {{0, 0, 1, 0}, 0x0000},
                 {{0, 0, 2, 0}, 0x0001},
                 {{9, 30, 0, 0}, 0x4BC0},
                 {{23, 59, 59, 99}, 0xBF7D}};
    for (const auto& c : times)
        EXPECT_EQ(packTime(c.t), c.packed) << c.t.hour << ":" << c.t.minute << ":" << c.t.second;
    const struct {
        dos::DosDate d;
        std::uint16_t packed;
    } dates[] = {
        {{1980, 1, 1, 0}, 0x0021}, {{2026, 12, 22, 0}, 0x5D96}, {{2107, 12, 31, 0}, 0xFF9F}};
    for (const auto& c : dates) EXPECT_EQ(packDate(c.d), c.packed) << c.d.year;
}

class RecordFiles : public StationTest {};

// The fixture's clock stands at 09:30 on 2026-12-22, so these are the same two words as in the
// table above. The shared save tests expect them again as the stamps of a new record.
TEST_F(RecordFiles, PackedStampsOfNowComeFromTheStationClock) {
    start();
    EXPECT_EQ(packDosTime(), 0x4BC0);
    EXPECT_EQ(packDosDate(), 0x5D96);
}

TEST_F(RecordFiles, WriteReplacesTheWholeFile) {
    start();
    // The old content is far longer than the four new bytes, so a write that did not cut the file
    // would leave a tail of x behind.
    writeFile("MESSAGE/HELLO.MSG", std::string(400, 'x'));
    ASSERT_TRUE(
        runReturns([] { writeRecordFile(".\\MESSAGE\\HELLO.MSG", bytesOf("\x97Hi\x80")); }));
    EXPECT_EQ(readFile("MESSAGE/HELLO.MSG"), "\x97Hi\x80");
}

// The four digits ahead of the message are the DOS error code in hex; 0005 is access denied. The
// Enter in the script answers the key prompt, after which the program ends instead of returning to
// the caller.
TEST_F(RecordFiles, WriteOntoAReadOnlyFileShowsTheDiskErrorScreenAndEnds) {
    start("Enter");
    writeFile("MESSAGE/HELLO.MSG", "old");
    station->run(
        [] { dos::setAttributes(".\\MESSAGE\\HELLO.MSG", platform::FileAttr::kReadOnly); });
    std::string shown;
    // Collects the raw bytes sent to the console from here on, so the check covers the exact text
    // with its line break.
    station->machine().onConsoleOutput = [&](std::uint8_t b) {
        shown.push_back(static_cast<char>(b));
    };
    int status = station->run([&] { writeRecordFile(".\\MESSAGE\\HELLO.MSG", bytesOf("new")); });
    EXPECT_EQ(status, ExitStatus::kDiskError);
    EXPECT_EQ(station->machine().exitInfo(status).ended, "disk-error")
        << "ended by the key, as a failure automation can see";
    EXPECT_EQ(shown, "0005!!! ERROR on disk file open\r\n---- Press any key -----");
    EXPECT_EQ(readFile("MESSAGE/HELLO.MSG"), "old");
}

TEST_F(RecordFiles, DiskErrorScreenWaitsForAKey) {
    start();  // no key: the wait is where the script runs out
    writeFile("MESSAGE/HELLO.MSG", "old");
    station->run(
        [] { dos::setAttributes(".\\MESSAGE\\HELLO.MSG", platform::FileAttr::kReadOnly); });
    EXPECT_FALSE(runReturns([] { writeRecordFile(".\\MESSAGE\\HELLO.MSG", bytesOf("new")); }));
    EXPECT_EQ(station->row(0).substr(0, 31), "0005!!! ERROR on disk file open");
    EXPECT_EQ(station->row(1).substr(0, 24), "---- Press any key -----");
}

// 001D is the DOS write fault. Unlike the read-only case, the failure comes after the open has
// succeeded, so this also checks that no file handle is left open and that the old content
// survives.
TEST_F(RecordFiles, AFailedWriteShowsTheWriteErrorAndKeepsTheOldFile) {
    start("Enter");
    writeFile("MESSAGE/HELLO.MSG", "old");
    station->machine().files().simulateWriteFailure = true;
    EXPECT_FALSE(runReturns([] { writeRecordFile(".\\MESSAGE\\HELLO.MSG", bytesOf("new")); }));
    EXPECT_EQ(station->transcript(),
              "001D!!! ERROR on disk file write\r\n---- Press any key -----");
    EXPECT_EQ(readFile("MESSAGE/HELLO.MSG"), "old");
    EXPECT_EQ(station->machine().files().openFileCount(), 0);
}

// No file is put in the station folder first, so MESSAGE does not exist and DOS answers 0003, path
// not found.
TEST_F(RecordFiles, WriteIntoAMissingDirectoryShowsTheOpenError) {
    start("Enter");
    EXPECT_FALSE(runReturns([] { writeRecordFile(".\\MESSAGE\\HELLO.MSG", bytesOf("new")); }));
    EXPECT_NE(station->transcript().find("0003!!! ERROR on disk file open"), std::string::npos);
    // The screen keeps its DOS code; stderr says at exit what could not be opened and why.
    ASSERT_EQ(station->machine().exitNotes().size(), 1u);
    EXPECT_EQ(station->machine().exitNotes()[0],
              "stopped on a disk error: " + (station->folder() / "MESSAGE").string() +
                  ": No such file or directory");
}

// The result of the run is ignored because the simulated crash cuts the save short. What counts is
// the disk: the 300 old bytes must still be there in full, with none of the 50 new ones.
TEST_F(RecordFiles, SaveKilledBetweenWriteAndRenameLeavesTheOldFileWhole) {
    start();
    std::string old = patternBytes(300, 3);
    writeFile("MESSAGE/HELLO.MSG", old);
    station->machine().files().simulateCrashBeforeCommit = true;
    runReturns([] { writeRecordFile(".\\MESSAGE\\HELLO.MSG", bytesOf(std::string(50, 'n'))); });
    EXPECT_EQ(readFile("MESSAGE/HELLO.MSG"), old);
}

TEST_F(RecordFiles, DeleteFailureIsInternalErrorTwoWithTheDosCode) {
    const struct {
        const char* name;
        bool present, readOnly;
        const char* value;
    } cases[] = {{"missing file", false, false, "0002"},
                 {"write-protected file", true, true, "0005"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // With the directory in place a missing file gives 0002, file not found; without it the
        // code would be the 0003 of a missing path.
        std::filesystem::create_directory(station->folder() / "MESSAGE");
        if (c.present) writeFile("MESSAGE/HELLO.MSG", "x");
        if (c.readOnly)
            station->run(
                [] { dos::setAttributes(".\\MESSAGE\\HELLO.MSG", platform::FileAttr::kReadOnly); });
        int status = station->run([] { deleteRecordFile(".\\MESSAGE\\HELLO.MSG"); });
        EXPECT_EQ(status, ExitStatus::kInternalError);
        // The internal error number says which check failed, while the DOS code is shown
        // separately at the start of the first screen row.
        EXPECT_EQ(station->machine().exitInfo(status).internalError, 2);
        EXPECT_EQ(station->row(0).substr(0, 4), c.value);
    }
}

TEST_F(RecordFiles, DeleteRemovesTheFile) {
    start();
    writeFile("MESSAGE/HELLO.MSG", "x");
    EXPECT_TRUE(runReturns([] { deleteRecordFile(".\\MESSAGE\\HELLO.MSG"); }));
    EXPECT_FALSE(std::filesystem::exists(station->folder() / "MESSAGE/HELLO.MSG"));
}

TEST_F(RecordFiles, ReloadTakesTheFirstFreeBlocksOfTheStore) {
    start();
    writeFile("MESSAGE/HELLO.MSG", patternBytes(200, 9));
    // Block 1 is taken, block 0 is freed again below, and 200 bytes need more than one block. The
    // record must therefore start in block 0 and carry on past the used ones, which reading it
    // back through its links confirms.
    ramDisk.markBlockUsed(blockAddressOf(1));
    for (int i = 0; i < 3; ++i)
        ramDisk.markBlockUsed(*ramDisk.findFreeBlock());  // position moved on
    ramDisk.markBlockUsed(blockAddressOf(2));
    // Free block 0 again: the reload starts over at the beginning of the store.
    BlockLink link;
    encodeLink(blockAddressOf(0), link);
    ramDisk.freeChain(link);
    DirectoryEntry e{};
    ASSERT_TRUE(runReturns([&] { EXPECT_TRUE(reloadRecord(e, ".\\MESSAGE\\HELLO.MSG")); }));
    EXPECT_EQ(decodeLink(e.firstBlock), blockAddressOf(0));
    EXPECT_EQ(recordOf(e, 200), patternBytes(200, 9));
    EXPECT_EQ(station->machine().files().openFileCount(), 0);
}

TEST_F(RecordFiles, ReloadIntoAFullStoreFreesTheEntryAndWaitsForEnterOrEsc) {
    const struct {
        const char* keys;
        bool returns;
    } cases[] = {{"Enter", true}, {"x Esc", true}, {"Alt-] x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // start() replaces only the station. The store and tables are program-wide and would keep
        // the blocks marked by the previous case, so they are cleared here by hand.
        SetUp();
        start(c.keys);
        writeFile("MESSAGE/HELLO.MSG", patternBytes(300));
        // Leaves only blocks 0 and 1 free, too few for 300 bytes. The load runs out part way, and
        // the count of 2 further down shows that the blocks it had taken were given back.
        for (std::size_t n = 2; n < kBlockCount; ++n) ramDisk.markBlockUsed(blockAddressOf(n));
        DirectoryEntry e{};
        // The stamp and name make the entry look taken beforehand, so the entryInUse check below
        // shows that the reload cleared it.
        e.time = 0x4BC0;
        setEntryFileName(e, "HELLO.MSG");
        bool result = true;
        EXPECT_EQ(runReturns([&] { result = reloadRecord(e, ".\\MESSAGE\\HELLO.MSG"); }), c.returns)
            << "an extended key's scan code 1Bh does not pass for ESC";
        // When the script runs out during the wait, reloadRecord never returns and `result` keeps
        // its initial true, so it is only checked for the cases that return.
        if (c.returns) {
            EXPECT_FALSE(result);
        }
        EXPECT_FALSE(entryInUse(e));
        EXPECT_EQ(ramDisk.freeBlockCount(), 2);
        EXPECT_EQ(station->transcript(),
                  "\a\r\nERROR - End of RAMDISK encountered (.aMESSAGE)\r\n"
                  "   Press <CR> to continue or CTRL-C to QUIT");
        EXPECT_EQ(station->machine().files().openFileCount(), 0);
    }
}

// Fixture for saveRecord. Its records are loaded through reloadRecord, so the table entry, the
// chain of blocks and the file on disk agree before a test replaces or adds to them.
class SharedSave : public StationTest {
  protected:
    // Puts `file` with `content` in the table as loaded at start-up.
    void preload(DirectoryTable& table, std::string_view dir, const std::string& file,
                 const std::string& content) {
        // Drops the leading ".\" of the DOS directory, so ".\MESSAGE" becomes the host folder
        // MESSAGE under the station folder.
        writeFile(std::string(dir.substr(2)) + "/" + file, content);
        // The entry is used without a null check, so the table must still have room. The station
        // must already be started too, since both the file and the reload depend on it.
        DirectoryEntry* e = findFreeEntry(table);
        // 08:00 on 2026-12-16, which differs from the station clock, so a fresh stamp on a saved
        // entry cannot be confused with a preloaded one.
        e->time = 0x4000;
        e->date = 0x5D90;
        // Sequences all get '0' here; tests that depend on their order call sortSequenceTable once
        // everything is loaded.
        e->sortKey = &table == &messageTable ? kMessageSortKey : '0';
        setEntryFileName(*e, file);
        runReturns([&] { reloadRecord(*e, RecordPath(dir, file)); });
        ramDisk.resetAllocationPosition();
    }
};

TEST_F(SharedSave, NewMessageIsStampedMarkedStoredAndSorted) {
    start();
    // The literals are split because a hex escape swallows every hex digit after it: "\x97a" would
    // be read as one oversized character instead of 97h followed by 'a'.
    preload(messageTable, MESSAGE_DIRECTORY, "A.MSG",
            "\x97"
            "a\x80");
    preload(messageTable, MESSAGE_DIRECTORY, "C.MSG",
            "\x97"
            "c\x80");
    DirectoryEntry* saved = nullptr;
    std::string record =
        "\x97"
        "bb\x80";
    ASSERT_TRUE(
        runReturns([&] { saved = saveRecord(RecordKind::Message, "B.MSG", bytesOf(record)); }));
    EXPECT_EQ(names(messageTable), (std::vector<std::string>{"A.MSG", "B.MSG", "C.MSG"}));
    // The first free slot was entry 2, but sorting moves the new record between A.MSG and C.MSG.
    // The returned pointer must follow it to entry 1, and the directory cursor must land on the
    // same row.
    ASSERT_EQ(saved, &messageTable.entries[1]);
    EXPECT_EQ(saved->time, 0x4BC0);
    EXPECT_EQ(saved->date, 0x5D96);
    EXPECT_EQ(saved->sortKey, '|');
    EXPECT_TRUE(entryMarked(*saved));
    EXPECT_FALSE(entryMarked(messageTable.entries[0]));
    EXPECT_EQ(recordOf(*saved, record.size()), record);
    EXPECT_EQ(readFile("MESSAGE/B.MSG"), record);
    EXPECT_EQ(directoryCursor.pageTop, 0);
    EXPECT_EQ(directoryCursor.pageRow, 1);
}

TEST_F(SharedSave, SequenceDateCarries78hInItsHighByte) {
    start();
    makeWorkingDirectories();
    DirectoryEntry* saved = nullptr;
    ASSERT_TRUE(runReturns([&] {
        saved = saveRecord(RecordKind::Sequence, "$SUN0800.S01", bytesOf(std::string("A,B\0", 4)));
    }));
    ASSERT_NE(saved, nullptr);
    // The packed date 5D96h keeps its low byte 96h, and the high byte 5Dh is replaced by 78h.
    EXPECT_EQ(saved->date, 0x7896);
    EXPECT_EQ(saved->sortKey, '1');
    EXPECT_EQ(readFile("SEQUENCE/$SUN0800.S01"), std::string("A,B\0", 4));
}

TEST_F(SharedSave, ReplacingAMessageFreesItsBlocksAndEntry) {
    start();
    preload(messageTable, MESSAGE_DIRECTORY, "A.MSG",
            "\x97"
            "a\x80");
    preload(messageTable, MESSAGE_DIRECTORY, "HELLO.MSG", std::string(470, 'h') + "\x80");
    preload(messageTable, MESSAGE_DIRECTORY, "Z.MSG",
            "\x97"
            "z\x80");
    // The message sort is not plain alphabetical: Z.MSG comes ahead of HELLO.MSG. That makes
    // HELLO.MSG entry 2, the one passed for replacement below.
    sortMessageTable();
    // HELLO.MSG is 471 bytes and takes four blocks, the two others one each. After the replacement
    // the count is 6 - 4 + 1 = 3 used blocks; a leak of the old chain would show as 7.
    ASSERT_EQ(ramDisk.freeBlockCount(), kBlockCount - 6);
    std::string record =
        "\x97"
        "short\x80";
    DirectoryEntry* saved = nullptr;
    ASSERT_TRUE(runReturns([&] {
        saved =
            saveRecord(RecordKind::Message, "HELLO.MSG", bytesOf(record), &messageTable.entries[2]);
    }));
    EXPECT_EQ(names(messageTable), (std::vector<std::string>{"A.MSG", "Z.MSG", "HELLO.MSG"}));
    ASSERT_EQ(saved, &messageTable.entries[2]);
    EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount - 3);
    EXPECT_EQ(recordOf(*saved, record.size()), record);
    EXPECT_EQ(readFile("MESSAGE/HELLO.MSG"), record);
}

// The old file may not be deleted ahead of the new one's rename, or a crash between the two steps
// would lose both versions.
TEST_F(SharedSave, ReplacingKeepsTheOldFileWhenTheSaveIsKilledBeforeTheRename) {
    start();
    std::string old =
        "\x97"
        "old\x80";
    preload(messageTable, MESSAGE_DIRECTORY, "HELLO.MSG", old);
    station->machine().files().simulateCrashBeforeCommit = true;
    runReturns([&] {
        saveRecord(RecordKind::Message, "HELLO.MSG",
                   bytesOf("\x97"
                           "new\x80"),
                   &messageTable.entries[0]);
    });
    EXPECT_EQ(readFile("MESSAGE/HELLO.MSG"), old);
}

// Writing NEW.MSG does not overwrite OLD.MSG, so the replaced record's file has to be removed
// separately and its entry must not stay in the table.
TEST_F(SharedSave, ReplacingUnderAnotherNameDeletesTheOldFile) {
    start();
    preload(messageTable, MESSAGE_DIRECTORY, "OLD.MSG",
            "\x97"
            "o\x80");
    ASSERT_TRUE(runReturns([&] {
        saveRecord(RecordKind::Message, "NEW.MSG",
                   bytesOf("\x97"
                           "n\x80"),
                   &messageTable.entries[0]);
    }));
    EXPECT_FALSE(std::filesystem::exists(station->folder() / "MESSAGE/OLD.MSG"));
    EXPECT_EQ(names(messageTable), (std::vector<std::string>{"NEW.MSG"}));
}

TEST_F(SharedSave, ReplacingASequenceTakesItsPlaceInTheTable) {
    start();
    preload(sequenceTable, SEQUENCE_DIRECTORY, "$ON_0800.S01", std::string("A\0", 2));
    preload(sequenceTable, SEQUENCE_DIRECTORY, "$MON0800.S01", std::string("B\0", 2));
    preload(sequenceTable, SEQUENCE_DIRECTORY, "01011200.S01", std::string("C\0", 2));
    sortSequenceTable();
    std::string record("B,D\0", 4);
    DirectoryEntry* saved = nullptr;
    ASSERT_TRUE(runReturns([&] {
        saved = saveRecord(RecordKind::Sequence, "$MON0800.S01", bytesOf(record),
                           &sequenceTable.entries[1]);
    }));
    EXPECT_EQ(names(sequenceTable),
              (std::vector<std::string>{"$ON_0800.S01", "$MON0800.S01", "01011200.S01"}));
    ASSERT_EQ(saved, &sequenceTable.entries[1]);
    EXPECT_EQ(recordOf(*saved, record.size()), record);
    // Three one-block records before and after: the replaced one gives its block back and the new
    // one takes one.
    EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount - 3);
}

TEST_F(SharedSave, ItemsSavedAtMidnightStayInUse) {
    start();
    makeWorkingDirectories();
    ASSERT_TRUE(runReturns([&] {
        // 00:00:01 packs to a time stamp of 0. A free slot therefore cannot be recognised by a
        // zero time alone, or the second save would overwrite the first entry.
        dos::setTime(0, 0, 1);
        saveRecord(RecordKind::Message, "FIRST.MSG",
                   bytesOf("\x97"
                           "1\x80"));
        saveRecord(RecordKind::Message, "SECOND.MSG",
                   bytesOf("\x97"
                           "2\x80"));
    }));
    EXPECT_EQ(messageTable.entries[0].time, 0) << "the stamp is kept as it is";
    EXPECT_EQ(names(messageTable), (std::vector<std::string>{"FIRST.MSG", "SECOND.MSG"}));
    EXPECT_EQ(findFreeEntry(messageTable), &messageTable.entries[2]);
}

TEST_F(SharedSave, NoFreeEntryIsInternalErrorThree) {
    start();
    makeWorkingDirectories();
    // Fills only the table; no blocks are taken, so the failure comes from the lack of an entry
    // and not from a full store.
    for (auto& e : messageTable.entries) {
        e.time = 0x4000;
        setEntryFileName(e, "X.MSG");
    }
    int status = station->run([] {
        saveRecord(RecordKind::Message, "NEW.MSG",
                   bytesOf("\x97"
                           "n\x80"));
    });
    EXPECT_EQ(station->machine().exitInfo(status).internalError, 3);
}

TEST_F(SharedSave, AFullStoreDropsTheNewEntryAndKeepsTheTableCompact) {
    start("Enter");
    preload(sequenceTable, SEQUENCE_DIRECTORY, "$ON_0800.S01", std::string("A\0", 2));
    preload(sequenceTable, SEQUENCE_DIRECTORY, "$MON0800.S01", std::string("B\0", 2));
    preload(sequenceTable, SEQUENCE_DIRECTORY, "01011200.S01", std::string("C\0", 2));
    sortSequenceTable();
    while (auto b = ramDisk.findFreeBlock()) ramDisk.markBlockUsed(*b);
    // Starts as a valid pointer, so the null checked below must have come from saveRecord.
    DirectoryEntry* saved = &sequenceTable.entries[0];
    ASSERT_TRUE(runReturns([&] {
        saved = saveRecord(RecordKind::Sequence, "$MON0800.S01",
                           bytesOf(std::string(200, 'M') + '\0'), &sequenceTable.entries[1]);
    }));
    EXPECT_EQ(saved, nullptr);
    EXPECT_EQ(names(sequenceTable), (std::vector<std::string>{"$ON_0800.S01", "01011200.S01"}));
    // Replacing frees the single block of the old $MON0800.S01, but the new record is 201 bytes
    // and does not fit in it. The save gives that block back and drops the entry, and the later
    // one moves up to close the gap.
    EXPECT_EQ(ramDisk.freeBlockCount(), 1);
    EXPECT_NE(station->transcript().find("ERROR - End of RAMDISK encountered (.aMESSAGE)"),
              std::string::npos);
}

class CapacityCheck : public StationTest {};

// Each pair is a record length and the number of free blocks. One block holds up to 123 bytes,
// four are enough for 480, and an empty record needs none.
TEST_F(CapacityCheck, PassesWhenTheRecordFits) {
    const std::pair<std::uint32_t, std::uint16_t> cases[] = {
        {0, 0}, {123, 1}, {480, 4}, {3000, 2048}};
    start();
    for (auto [length, available] : cases) {
        bool ok = false;
        ASSERT_TRUE(runReturns([&] { ok = checkCapacity(length, available); }));
        EXPECT_TRUE(ok) << length << " bytes in " << available << " blocks";
    }
    EXPECT_EQ(station->bells(), 0u);
}

// The box rings once when it appears and once more for each key it refuses, so "x F1 Esc" gives 1
// + 2 = 3.
TEST_F(CapacityCheck, ShowsTheBoxAndRefusesKeysUntilEnterOrEsc) {
    const struct {
        const char* keys;
        std::size_t bells;
    } cases[] = {{"Enter", 1}, {"x F1 Esc", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        start(c.keys);
        bool ok = true;
        // One byte more than a single block holds, the smallest record that is refused here.
        ASSERT_TRUE(runReturns([&] { ok = checkCapacity(124, 1); }));
        EXPECT_FALSE(ok);
        EXPECT_EQ(station->bells(), c.bells);
        // substr counts bytes, not columns. The box is 42 columns wide, and its two frame
        // characters take two extra bytes each, hence 42 + 4.
        EXPECT_EQ(station->row(10).substr(19, 42 + 4),  // UTF-8: the frame characters take 3 bytes
                  "║    INSUFFICIENT RAMDISK STORAGE AREA   ║");
        // 19 columns before the box, 3 bytes for the left frame character, then 13 characters of
        // text.
        EXPECT_EQ(station->row(12).find("CTRL-C to QUIT"), 19u + 3 + 13);
        // These two cells are opposite corners of the box, which covers rows 9 to 13 and columns
        // 19 to 60.
        EXPECT_EQ(station->attribute(9, 19), 0x1F) << "white on blue";
        EXPECT_EQ(station->attribute(13, 60), 0x1F);
    }
}

// Ctrl-C in the box does not come back as a refusal: checkCapacity never returns, and the exit is
// recorded as an ordinary quit, not as an error.
TEST_F(CapacityCheck, CtrlCInTheBoxEndsTheProgram) {
    start("Ctrl-C");
    int status = 0;
    EXPECT_FALSE(runReturns([&] { checkCapacity(1000, 2); }));
    (void)status;
    EXPECT_EQ(station->machine().exitInfo(0).ended, "quit");
}

}  // namespace
}  // namespace gm::store
