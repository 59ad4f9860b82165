// Start-up loading of the three working directories.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "station_fixture.h"
#include "store/loaders.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"
#include "test_support/table_names.h"

namespace gm::store {
namespace {

using testing::countOf;
using testing::patternBytes;
using testing::StationTest;

using test::names;

// Pads to two digits so that the order of the names is the order of the numbers: without the zero,
// M10 would come before M9. Meant for 0 to 99.
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A graphic file: a header whose first byte is "*" and whose second names the file, then data.
std::string graphicFile(char id, std::size_t dataBytes) {
    // Spaces fill the rest of the header, so a test can compare all of it with graphicFile(id, 0).
    std::string header(kGraphicHeaderSize, ' ');
    header[0] = '*';
    // The id later tells which file ended up in a table entry. It also seeds the data, so two
    // files with different ids differ in content too.
    header[1] = id;
    return header + patternBytes(dataBytes, static_cast<unsigned char>(id));
}

class Loaders : public StationTest {};

// A table holds 64 entries. Exactly 64 files fill it without a word; the 65th brings up the text.
// With 70 files the text still appears just once, because loading stops there and does not ask
// again for each further file.
TEST_F(Loaders, MessageLimitIsShownOnlyForAFileBeyondTheLastEntry) {
    const struct {
        int files;
        std::size_t loaded, limitTexts;
    } cases[] = {{63, 63, 0}, {64, 64, 0}, {65, 64, 1}, {70, 64, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.files) + " files");
        SetUp();
        // The key is queued for the prompt that follows the limit text; the cases of 63 and 64
        // files never ask for it.
        start("Enter");
        makeWorkingDirectories();
        // The files are written from the highest number down. With 65 files, M64 is written first
        // and is still the one left out, so the order of writing does not decide what is loaded.
        for (int i = c.files - 1; i >= 0; --i)
            writeFile("MESSAGE/M" + twoDigits(i) + ".MSG",
                      "\x97"
                      "x\x80");
        ASSERT_TRUE(runReturns(loadMessages));
        auto loaded = names(messageTable);
        ASSERT_EQ(loaded.size(), c.loaded);
        // The first files in directory order, sorted.
        EXPECT_EQ(loaded.front(), "M00.MSG");
        EXPECT_EQ(loaded.back(), "M" + twoDigits(static_cast<int>(c.loaded) - 1) + ".MSG");
        EXPECT_EQ(countOf(station->transcript(),
                          ".... maximum number of messages loaded\r\n----- "
                          " Press any key to continue "),
                  c.limitTexts);
        EXPECT_TRUE(entryMarked(messageTable.entries[0]));
        // Each of these three-byte records takes one block, so the files left out must not have
        // cost one.
        EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount - c.loaded);
    }
}

// Shorter names come before longer ones, and the alphabet decides only between names of equal
// length: B stands before AB.
TEST_F(Loaders, MessagesAreSortedAndTheFirstMarked) {
    start();
    makeWorkingDirectories();
    for (const char* n : {"B", "AB", "A", "ZZZZZZZZ"})
        writeFile(std::string("MESSAGE/") + n + ".MSG",
                  "\x97"
                  "x\x80");
    // Lies in the same directory but has another extension, so it must not become an entry.
    writeFile("MESSAGE/NOTES.TXT", "not a message");
    ASSERT_TRUE(runReturns(loadMessages));
    EXPECT_EQ(names(messageTable),
              (std::vector<std::string>{"A.MSG", "B.MSG", "AB.MSG", "ZZZZZZZZ.MSG"}));
    EXPECT_TRUE(entryMarked(messageTable.entries[0]));
    for (std::size_t k = 1; k < 4; ++k) EXPECT_FALSE(entryMarked(messageTable.entries[k]));
    EXPECT_EQ(messageTable.entries[0].sortKey, '|');
    // The loader works inside the directory and has to come back to the root, from which the next
    // loader starts.
    EXPECT_EQ(station->machine().files().currentDirectory(), "\\");
}

TEST_F(Loaders, EntriesCarryTheFileStampAndTheRecord) {
    start();
    makeWorkingDirectories();
    std::string record = patternBytes(123, 0x41);
    // The file is made through DOS calls within the run, since its time and date have to be set on
    // the open handle before it is closed.
    ASSERT_TRUE(runReturns([&] {
        auto h = dos::create(".\\MESSAGE\\HELLO.MSG");
        dos::write(*h, {reinterpret_cast<const std::uint8_t*>(record.data()), record.size()});
        dos::setFileStamp(*h, {0x6000, 0x5B2F});
        dos::close(*h);
        loadMessages();
    }));
    const DirectoryEntry& e = messageTable.entries[0];
    EXPECT_EQ(e.time, 0x6000);
    EXPECT_EQ(e.date, 0x5B2F);
    EXPECT_EQ(ramDisk.countChainBlocks(e), 2) << "123 bytes take two blocks";
    std::string back(123, '\0');
    // Reads along the chain from the first block. The record spans two blocks, so a wrong link
    // between them would show up as wrong bytes.
    ramDisk.readRecord(e.firstBlock, {reinterpret_cast<std::uint8_t*>(back.data()), back.size()});
    EXPECT_EQ(back, record);
}

// Midnight is the time word 0, which must not be mistaken for an empty entry. Two of the three
// files have it, and they have to be sorted, listed and counted as used like the third.
TEST_F(Loaders, FilesStampedAtMidnightStayInTheTable) {
    start();
    makeWorkingDirectories();
    ASSERT_TRUE(runReturns([&] {
        for (const char* name :
             {".\\MESSAGE\\EARLY.MSG", ".\\MESSAGE\\LATE.MSG", ".\\MESSAGE\\NOON.MSG"}) {
            auto h = dos::create(name);
            dos::write(*h, std::span<const std::uint8_t>(
                               reinterpret_cast<const std::uint8_t*>("\x97x\x80"), 3));
            // The top five bits of a DOS time word are the hour, so 0x6000 is 12:00 and 0 is
            // midnight.
            dos::setFileStamp(*h,
                              {std::string_view(name).ends_with("NOON.MSG") ? std::uint16_t{0x6000}
                                                                            : std::uint16_t{0},
                               0x5D96});
            dos::close(*h);
        }
        loadMessages();
    }));
    EXPECT_EQ(names(messageTable), (std::vector<std::string>{"LATE.MSG", "NOON.MSG", "EARLY.MSG"}));
    // The first free entry comes after all three files. Were a zero time taken as free, LATE.MSG
    // in entry 0 would be handed out and overwritten.
    EXPECT_EQ(findFreeEntry(messageTable), &messageTable.entries[3]);
}

// The $ON_ sequence comes first, then the weekdays in the order of the week from Sunday, then the
// dated ones by date. Plain alphabetical order would put $MON before $ON_ and $SAT before $SUN.
TEST_F(Loaders, SequencesAreSortedInTheirGroups) {
    start();
    makeWorkingDirectories();
    // The explicit length of 4 keeps the zero byte at the end of the record, which a string built
    // from the literal alone would lose.
    for (const char* n : {"$MON0800.S01", "01011200.S01", "$SUN0800.S01", "$ON_0800.S01",
                          "12250830.S03", "$SAT0700.S02"})
        writeFile(std::string("SEQUENCE/") + n, std::string("A,B\0", 4));
    writeFile("SEQUENCE/README.TXT", "x");
    ASSERT_TRUE(runReturns(loadSequences));
    EXPECT_EQ(names(sequenceTable),
              (std::vector<std::string>{"$ON_0800.S01", "$SUN0800.S01", "$MON0800.S01",
                                        "$SAT0700.S02", "01011200.S01", "12250830.S03"}));
    // The sort key ranks the groups: '0' for the $ON_ sequence at the front, '8' for a dated one
    // at the end.
    EXPECT_EQ(sequenceTable.entries[0].sortKey, '0');
    EXPECT_EQ(sequenceTable.entries[5].sortKey, '8');
    EXPECT_TRUE(entryMarked(sequenceTable.entries[0]));
}

TEST_F(Loaders, MissingOrEmptyDirectoriesLoadNothing) {
    start();
    // Only MESSAGE exists, and it is empty; the directories for sequences and graphics are
    // missing. The loaders must treat both cases alike: no entry, no mark, no block used, nothing
    // printed and the current directory unchanged.
    std::filesystem::create_directory(station->folder() / "MESSAGE");
    ASSERT_TRUE(runReturns([] {
        loadSequences();
        loadMessages();
        loadUserGraphics();
    }));
    EXPECT_TRUE(names(sequenceTable).empty());
    EXPECT_TRUE(names(messageTable).empty());
    EXPECT_FALSE(entryMarked(messageTable.entries[0]));
    EXPECT_EQ(station->machine().files().currentDirectory(), "\\");
    EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount);
    EXPECT_TRUE(station->transcript().empty());
}

TEST_F(Loaders, HiddenFilesAreNotLoaded) {
    start();
    makeWorkingDirectories();
    writeFile("MESSAGE/SHOWN.MSG",
              "\x97"
              "x\x80");
    writeFile("MESSAGE/SECRET.MSG",
              "\x97"
              "x\x80");
    ASSERT_TRUE(runReturns([] {
        // The attribute is set through DOS and before the load, so the directory search meets the
        // file already hidden.
        dos::setAttributes(".\\MESSAGE\\SECRET.MSG", platform::FileAttr::kHidden);
        loadMessages();
    }));
    EXPECT_EQ(names(messageTable), (std::vector<std::string>{"SHOWN.MSG"}));
}

// Six blocks are free and each 480-byte message needs four. A leaves two, so B fails halfway and
// must give back what it took. The short sequence then takes one of the two, which leaves the
// single free block checked below.
TEST_F(Loaders, AFullStoreDropsTheItemShowsTheErrorAndStopsThatKind) {
    start("Enter");
    makeWorkingDirectories();
    for (const char* n : {"A", "B", "C"})
        writeFile(std::string("MESSAGE/") + n + ".MSG", std::string(479, 'm') + "\x80");
    writeFile("SEQUENCE/$ON_0800.S01", std::string("A\0", 2));
    // Marks all blocks but the last six as used, without any entry owning them.
    for (std::size_t n = 0; n < kBlockCount - 6; ++n) ramDisk.markBlockUsed(blockAddressOf(n));
    ASSERT_TRUE(runReturns([] {
        loadMessages();
        loadSequences();
    }));
    EXPECT_EQ(names(messageTable), (std::vector<std::string>{"A.MSG"}));
    EXPECT_EQ(names(sequenceTable), (std::vector<std::string>{"$ON_0800.S01"}))
        << "the next kind still loads";
    EXPECT_EQ(ramDisk.freeBlockCount(), 1);
    // Counted, not just found: had the loader gone on to C, which does not fit either, the error
    // would appear twice.
    EXPECT_EQ(countOf(station->transcript(),
                      "\a\r\nERROR - End of RAMDISK encountered (.aMESSAGE)\r\n"
                      "   Press <CR> to continue or CTRL-C to QUIT"),
              1u);
    // The load broke off in the middle of a file, which still has to be closed, and the directory
    // left.
    EXPECT_EQ(station->machine().files().openFileCount(), 0);
    EXPECT_EQ(station->machine().files().currentDirectory(), "\\");
}

// The entry is the number less 101, so 101 to 200 fill entries 0 to 99, while 100 and 201 fall
// outside and are skipped. A letter counts by the low four bits of its character: ABC reads as 123
// and goes to entry 22.
TEST_F(Loaders, UserGraphicsLoadByTheNumberInTheirName) {
    start();
    makeWorkingDirectories();
    const std::pair<const char*, char> files[] = {{"USER101.PIX", 'a'},
                                                  {"USER200.PIX", 'b'},
                                                  {"USER100.PIX", 'c'},
                                                  {"USER201.PIX", 'd'},
                                                  {"USERABC.PIX", 'e'}};
    for (auto [name, id] : files) writeFile(std::string("pictures/") + name, graphicFile(id, 300));
    ASSERT_TRUE(runReturns(loadUserGraphics));
    // Collects every defined entry with the id from its header, so a graphic in a wrong place
    // fails the test as well as a missing one.
    std::vector<std::pair<std::size_t, char>> defined;
    for (std::size_t k = 0; k < kGraphicEntries; ++k)
        if (graphicDefined(graphicTable.entries[k]))
            defined.emplace_back(k, static_cast<char>(graphicTable.entries[k].header[1]));
    EXPECT_EQ(defined, (std::vector<std::pair<std::size_t, char>>{{0, 'a'}, {22, 'e'}, {99, 'b'}}));
    const GraphicEntry& g = graphicTable.entries[0];
    EXPECT_EQ(std::string(g.header.begin(), g.header.end()), graphicFile('a', 0));
    std::string data(300, '\0');
    ramDisk.readRecord(g.firstBlock, {reinterpret_cast<std::uint8_t*>(data.data()), data.size()});
    EXPECT_EQ(data, patternBytes(300, 'a')) << "the rest of the file follows the header";
    // Three graphics were accepted with 300 data bytes each, which take three blocks apiece. The
    // two skipped ones must not use any.
    EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount - 3 * 3);
    EXPECT_EQ(station->machine().files().currentDirectory(), "\\");
}

TEST_F(Loaders, APicturesFolderLinkedFromOutsideTheRootLoadsAndLeadsBack) {
    start();
    makeWorkingDirectories();
    // A folder beside the station's own, so its real parent is not the station's root.
    const std::filesystem::path shared =
        station->folder().parent_path() / (station->folder().filename().string() + "-shared");
    std::filesystem::create_directories(shared);
    std::ofstream(shared / "USER101.PIX", std::ios::binary) << graphicFile('a', 300);
    // Removes the empty directory, because the link needs its name.
    std::filesystem::remove(station->folder() / "pictures");
    std::filesystem::create_directory_symlink(shared, station->folder() / "pictures");
    ASSERT_TRUE(runReturns(loadUserGraphics));
    std::filesystem::remove_all(shared);
    EXPECT_TRUE(graphicDefined(graphicTable.entries[0]));
    // Leaving through the link must end at the root of the drive, not at the parent of the folder
    // it points to.
    EXPECT_EQ(station->machine().files().currentDirectory(), "\\");
}

// Both files belong in entry 111 - 101 = 10. The second replaces the first, whose longer chain has
// to be freed before its link is overwritten; otherwise those blocks would stay marked as used
// with no entry leading to them.
TEST_F(Loaders, TwoGraphicsOfOneNumberKeepTheLaterAndLoseNoBlock) {
    start();
    makeWorkingDirectories();
    // 1 and "A" share their low four bits: both names give 111.
    writeFile("pictures/USER111.PIX", graphicFile('x', 1000));
    writeFile("pictures/USER1A1.PIX", graphicFile('y', 200));
    ASSERT_TRUE(runReturns(loadUserGraphics));
    EXPECT_EQ(graphicTable.entries[10].header[1], 'y');
    EXPECT_EQ(ramDisk.countChainBlocks(graphicTable.entries[10]), 2);
    EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount - 2);
}

// Four blocks are free. The first graphic takes two, and the 500 bytes of the second do not fit in
// the other two. The third, with 10 bytes, would fit, so its absence shows that loading stopped
// and did not just skip the second.
TEST_F(Loaders, AFullStoreWhileLoadingGraphicsShowsItsOwnKind) {
    start("Enter");
    makeWorkingDirectories();
    writeFile("pictures/USER101.PIX", graphicFile('a', 200));
    writeFile("pictures/USER102.PIX", graphicFile('b', 500));
    writeFile("pictures/USER103.PIX", graphicFile('c', 10));
    for (std::size_t n = 0; n < kBlockCount - 4; ++n) ramDisk.markBlockUsed(blockAddressOf(n));
    ASSERT_TRUE(runReturns(loadUserGraphics));
    EXPECT_TRUE(graphicDefined(graphicTable.entries[0]));
    EXPECT_FALSE(graphicDefined(graphicTable.entries[1]));
    // The dropped graphic's blocks are free again, so its entry must not keep a link to them: they
    // may soon belong to another record.
    EXPECT_EQ(graphicTable.entries[1].firstBlock, BlockLink{});
    EXPECT_FALSE(graphicDefined(graphicTable.entries[2])) << "loading stopped";
    EXPECT_EQ(ramDisk.freeBlockCount(), 2);
    EXPECT_NE(station->transcript().find("ERROR - End of RAMDISK encountered (USER GRAPHICS)"),
              std::string::npos);
}

// The prompt at the limit reads a key, and Ctrl-C there ends the program, so loadSequences does
// not return to its caller.
TEST_F(Loaders, CtrlCAtTheLimitEndsTheProgram) {
    start("Ctrl-C");
    makeWorkingDirectories();
    // The number is split into hours and minutes, so all 65 names hold a valid time: 59 gives 0059
    // and 60 gives 0100.
    for (int i = 0; i < 65; ++i)
        writeFile("SEQUENCE/$ON_" + twoDigits(i / 60) + twoDigits(i % 60) + ".S01",
                  std::string("A\0", 2));
    int status = 0;
    bool returned = runReturns(loadSequences);
    EXPECT_FALSE(returned);
    EXPECT_EQ(station->machine().exitInfo(status).ended, "quit");
    EXPECT_NE(station->transcript().find(".... maximum number of sequences loaded"),
              std::string::npos);
}

}  // namespace
}  // namespace gm::store
