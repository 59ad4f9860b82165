// Saving, reading back and deleting user graphics: the file, the graphic table and the RAMDISK.

#include <sys/stat.h>

#include <array>

#include "graphic_station.h"
#include "graphics/graphic_files.h"
#include "graphics/graphic_store.h"
#include "platform/screen_image.h"
#include "store/loaders.h"

namespace gm::graphics::testing {
namespace {

using Status = GraphicFileStatus;

// Reads the record chained from the slot's first block. The buffer starts with room for n bytes
// and is then cut to the count that readRecord returns, so a chain shorter than expected shows up
// as a size mismatch and not as trailing zeros.
std::vector<std::uint8_t> chainBytes(int slot, std::size_t n) {
    std::vector<std::uint8_t> out(n);
    out.resize(store::ramDisk.readRecord(
        store::graphicTable.entries[static_cast<std::size_t>(slot)].firstBlock, out));
    return out;
}

// Copies the slot's header bytes out of the table, zero bytes included. Being a copy, a text taken
// before a second save can still be compared with the table after it.
std::string headerText(int slot) {
    const auto& h = store::graphicTable.entries[static_cast<std::size_t>(slot)].header;
    return std::string(h.begin(), h.end());
}

// Adds nothing to GraphicStation; it gives the tests below their suite name.
class GraphicStore : public GraphicStation {};

// One save must leave the same 33 header bytes and the same dot stream in two places. 2 fields of
// 10 columns, two bytes a column at 16 high, make 40 bytes: the file has 33 + 40 = 73, and the
// stream fits in one block. Slot numbers count from 0 and file names from 101, so slot 4 is
// USER105.PIX.
TEST_F(GraphicStore, SaveWritesHeaderAndStreamToFileAndBlocks) {
    start();
    const GraphicShape shape{2, 10, 16};
    const WorkArea work = patternedWork(shape);
    Status status{};
    ASSERT_TRUE(runReturns([&] { status = saveGraphic(4, editedHeader(shape, "STAR", 3), work); }));
    ASSERT_EQ(status, Status::Done);

    const std::string file = readPicture("USER105.PIX");
    ASSERT_EQ(file.size(), 73u);
    // Words are stored low byte first: EA 07 is 0x07EA = 2026. Then come day 0x16 = 22, month 0x0C
    // = 12, minute 0x1E = 30 and hour 9, and the field count and length as two bytes each. The
    // zero bytes are added as separate strings because a literal converted to std::string ends at
    // its first zero.
    const std::string expectHeader = std::string("*STAR               +") +
                                     "\x03\xEA\x07\x16\x0C\x1E\x09\x02" + std::string(1, '\0') +
                                     "\x0A" + std::string(1, '\0') + "\x10";
    EXPECT_EQ(file.substr(0, 33), expectHeader);  // 2026-12-22 09:30, 2 fields, 10 long, 16 high
    const std::vector<std::uint8_t> stream = writeStream(work, shape);
    EXPECT_EQ(file.substr(33), std::string(stream.begin(), stream.end()));

    EXPECT_EQ(headerText(4), expectHeader);
    EXPECT_EQ(chainBytes(4, 40), stream);
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount - 1);
}

// A work area saved, the store cleared and loaded from .\pictures as at start-up, and read back:
// the same dots, the same file bytes, one block a 123 bytes.
TEST_F(GraphicStore, WorkAreaRoundTripsThroughSaveAndTheStartUpLoader) {
    struct Case {
        int slot;
        GraphicShape shape;
        std::uint16_t blocks;
    };
    // Block counts are the stream length divided by 123, rounded up: 37 x 80 x 1 = 2,960 gives
    // 24.07, so 25 blocks. The last case sits on the boundary, 1 x 41 x 3 = 123, and must not take
    // a second block.
    const Case cases[] = {
        {0, {1, 1, 7}, 1},       {9, {37, 80, 7}, 25},  // 2,960 bytes
        {42, {11, 128, 16}, 23},                        // 2,816 bytes
        {99, {7, 128, 24}, 22},                         // 2,688 bytes
        {50, {1, 41, 24}, 1},                           // exactly 123 bytes
    };
    for (const Case& c : cases) {
        // The set-up runs again for each case because the free-block check below counts from an
        // empty store.
        SetUp();
        start();
        // The second argument varies the pattern with the slot, so dots from another case would
        // not compare equal.
        const WorkArea work = patternedWork(c.shape, static_cast<std::uint8_t>(c.slot + 1));
        Status status{};
        std::string fileBefore;
        WorkArea back;
        std::optional<GraphicHeader> header;
        ASSERT_TRUE(runReturns([&] {
            status = saveGraphic(c.slot, editedHeader(c.shape), work);
            // Must be checked before the store is cleared, while the saved chain still holds its
            // blocks.
            EXPECT_EQ(store::freeBlockCount(), store::kBlockCount - c.blocks) << c.slot;
            // Blocks, allocation position and table are all reset before loading. If the table or
            // the blocks kept their contents, readGraphic could return the graphic from memory and
            // the file would go untested.
            store::clearRamDisk();
            store::resetAllocationPosition();
            store::graphicTable = {};
            store::loadUserGraphics();
            header = readGraphic(c.slot, back);
        }));
        ASSERT_EQ(status, Status::Done) << c.slot;
        ASSERT_TRUE(header.has_value()) << c.slot;
        EXPECT_EQ(header->shape(), c.shape);
        EXPECT_EQ(back, work) << "slot " << c.slot;
        const std::vector<std::uint8_t> stream = writeStream(work, c.shape);
        EXPECT_EQ(readPicture(graphicFileName(c.slot)).substr(33),
                  std::string(stream.begin(), stream.end()));
        EXPECT_EQ(chainBytes(c.slot, stream.size()), stream);
    }
}

// The first save takes 25 blocks and the second needs one. With one block in use at the end, the
// 25 of the old chain must have been given back. The file is replaced as well, not written over in
// part: 33 + 10 = 43 bytes.
TEST_F(GraphicStore, SavingAgainFreesTheOldBlocks) {
    start();
    Status first{}, second{};
    ASSERT_TRUE(runReturns([&] {
        first = saveGraphic(7, editedHeader({37, 80, 7}), patternedWork({37, 80, 7}));
        second = saveGraphic(7, editedHeader({1, 10, 7}), patternedWork({1, 10, 7}));
    }));
    EXPECT_EQ(first, Status::Done);
    EXPECT_EQ(second, Status::Done);
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount - 1);
    EXPECT_EQ(readPicture("USER108.PIX").size(), 43u);
}

// Saving one field without a lit dot acts as a delete: the status is Done, yet the file is gone,
// the table entry is marked empty and the blocks of the earlier graphic are free again.
TEST_F(GraphicStore, SingleDarkFieldEmptiesTheSlot) {
    start();
    Status saved{}, dark{};
    ASSERT_TRUE(runReturns([&] {
        saved = saveGraphic(3, editedHeader({2, 10, 16}), patternedWork({2, 10, 16}));
        WorkArea w;
        w.fields[0][0][10] = 0xFF;  // beyond the length: not part of the graphic
        dark = saveGraphic(3, editedHeader({1, 10, 16}), w);
    }));
    EXPECT_EQ(saved, Status::Done);
    EXPECT_EQ(dark, Status::Done);
    EXPECT_FALSE(pictureExists("USER104.PIX"));
    EXPECT_EQ(store::graphicTable.entries[3].header[0], EMPTY_SLOT_MARK);
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount);
}

// A missing directory must stop a save before memory is touched. After both refusals the slot
// still has its first header and its one block, and the directory has not been created again.
TEST_F(GraphicStore, WithoutPicturesDirectoryNothingIsWrittenAndTheSlotKeepsItsGraphic) {
    start();
    Status saved{}, again{}, dark{};
    std::string before;
    ASSERT_TRUE(runReturns([&] {
        saved = saveGraphic(0, editedHeader({1, 5, 7}), patternedWork({1, 5, 7}));
        before = headerText(0);
        // Moved away after the first save, which needs the directory to succeed.
        std::filesystem::rename(pictures(), station->folder() / "elsewhere");
        again = saveGraphic(0, editedHeader({2, 9, 16}, "OTHER"), patternedWork({2, 9, 16}));
        // A dark single field takes the deleting route, and that route has to report the missing
        // directory too.
        dark = saveGraphic(0, editedHeader({1, 9, 16}), WorkArea{});
    }));
    EXPECT_EQ(saved, Status::Done);
    EXPECT_EQ(again, Status::NoPicturesDirectory);
    EXPECT_EQ(dark, Status::NoPicturesDirectory);
    EXPECT_EQ(headerText(0), before);
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount - 1);
    EXPECT_FALSE(std::filesystem::exists(station->folder() / "pictures"));
}

// The save is refused as a whole. Although 24 of the 25 blocks could be filled, none is taken, no
// file appears and the slot stays empty.
TEST_F(GraphicStore, NoRoomShowsTheRamDiskBoxAndChangesNothing) {
    start("Enter");
    Status status{};
    ASSERT_TRUE(runReturns([&] {
        // Leave 24 free blocks: a graphic of 2,960 bytes needs 25.
        for (std::size_t i = 0; i < store::kBlockCount - 24; ++i) {
            // findFreeBlock does not reserve what it finds; markBlockUsed does. Blocks marked this
            // way belong to no graphic, so the save cannot win them back. A failed assertion here
            // leaves the lambda, not the test.
            auto b = store::findFreeBlock();
            ASSERT_TRUE(b.has_value());
            store::markBlockUsed(*b);
        }
        status = saveGraphic(1, editedHeader({37, 80, 7}), patternedWork({37, 80, 7}));
    }));
    EXPECT_EQ(status, Status::NoRoom);
    EXPECT_NE(station->row(10).find("INSUFFICIENT RAMDISK STORAGE AREA"), std::string::npos);
    EXPECT_FALSE(pictureExists("USER102.PIX"));
    EXPECT_EQ(store::graphicTable.entries[1].header[0], EMPTY_SLOT_MARK);
    EXPECT_EQ(store::freeBlockCount(), 24);
}

// With the rest of the store filled, there are no free blocks when the second save starts. It
// needs 25, and they can come only from the 25 that the slot itself holds, so the room check has
// to count those in.
TEST_F(GraphicStore, TheSlotsOwnBlocksCountAsRoom) {
    start();
    Status first{}, second{};
    ASSERT_TRUE(runReturns([&] {
        first = saveGraphic(1, editedHeader({37, 80, 7}), patternedWork({37, 80, 7}));
        while (auto b = store::findFreeBlock()) store::markBlockUsed(*b);
        second = saveGraphic(1, editedHeader({37, 80, 7}), patternedWork({37, 80, 7}, 9));
    }));
    EXPECT_EQ(first, Status::Done);
    EXPECT_EQ(second, Status::Done);
    // Byte 33 is the first after the header. The second pattern starts at 9, which shows that the
    // new graphic reached the file.
    EXPECT_EQ(readPicture("USER102.PIX")[33], 9);
}

// When the file cannot be opened for writing, file and memory must stay in step: both keep the
// 5-byte graphic, and neither takes over the 36-byte one.
TEST_F(GraphicStore, ReadOnlyFileIsKeptAndReportedWithTheOldGraphicInMemory) {
    start();
    Status saved{}, again{};
    std::string fileBefore, headerBefore;
    ASSERT_TRUE(runReturns([&] {
        saved = saveGraphic(5, editedHeader({1, 5, 7}), patternedWork({1, 5, 7}));
        fileBefore = readPicture("USER106.PIX");
        headerBefore = headerText(5);
        ::chmod((pictures() / "USER106.PIX").c_str(), 0444);
        again = saveGraphic(5, editedHeader({2, 9, 16}, "NEW"), patternedWork({2, 9, 16}));
    }));
    EXPECT_EQ(saved, Status::Done);
    EXPECT_EQ(again, Status::OpenFailed);
    EXPECT_EQ(readPicture("USER106.PIX"), fileBefore);
    EXPECT_EQ(headerText(5), headerBefore);
    EXPECT_EQ(chainBytes(5, 5),
              std::vector<std::uint8_t>(fileBefore.begin() + 33, fileBefore.end()));
    EXPECT_NE(graphicStatusText(again).find("old file kept"), std::string::npos);
}

// Here the file can be opened and the failure comes while writing. The old contents must survive
// that as well, the block count must be as before, and the file handle must be closed on the
// failing path.
TEST_F(GraphicStore, FailedWriteKeepsTheOldFileAndTheOldGraphic) {
    start();
    Status saved{}, again{};
    std::string fileBefore, headerBefore;
    ASSERT_TRUE(runReturns([&] {
        saved = saveGraphic(5, editedHeader({1, 5, 7}), patternedWork({1, 5, 7}));
        fileBefore = readPicture("USER106.PIX");
        headerBefore = headerText(5);
        // Set after the first save, which has to succeed to leave something worth keeping.
        station->machine().files().simulateWriteFailure = true;
        again = saveGraphic(5, editedHeader({2, 9, 16}, "NEW"), patternedWork({2, 9, 16}));
    }));
    EXPECT_EQ(saved, Status::Done);
    EXPECT_EQ(again, Status::WriteFailed);
    EXPECT_EQ(readPicture("USER106.PIX"), fileBefore);
    EXPECT_EQ(headerText(5), headerBefore);
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount - 1);
    EXPECT_EQ(station->machine().files().openFileCount(), 0);
}

// Limits are checked before anything else. The work area is dark, so the two cases with shape {1,
// 5, 7} would otherwise count as a delete and return Done.
TEST_F(GraphicStore, OutOfLimitsIsRefusedUntouched) {
    start();
    struct Case {
        int slot;
        GraphicShape shape;
    };
    // Slots run from 0 to 99. 38 x 80 = 3,040 bytes is too large where 37 x 80 = 2,960 is
    // accepted, 8 is not one of the heights, and a length of 0 is refused.
    const Case cases[] = {
        {-1, {1, 5, 7}}, {100, {1, 5, 7}}, {0, {38, 80, 7}}, {0, {1, 5, 8}}, {0, {1, 0, 7}}};
    for (const Case& c : cases) {
        Status s{};
        ASSERT_TRUE(
            runReturns([&] { s = saveGraphic(c.slot, editedHeader(c.shape), WorkArea{}); }));
        EXPECT_EQ(s, Status::OutOfLimits) << c.slot;
    }
    EXPECT_TRUE(std::filesystem::is_empty(pictures()));
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount);
}

// The saved graphic holds 23 blocks, and deleting it frees them along with the file. A second
// delete also returns Done: a file that does not exist is no failure.
TEST_F(GraphicStore, DeleteRemovesTheFileAndFreesTheBlocks) {
    start();
    Status saved{}, deleted{}, again{};
    ASSERT_TRUE(runReturns([&] {
        saved = saveGraphic(20, editedHeader({11, 128, 16}), patternedWork({11, 128, 16}));
        deleted = deleteGraphic(20);
        again = deleteGraphic(20);  // the file is already gone
    }));
    EXPECT_EQ(saved, Status::Done);
    EXPECT_EQ(deleted, Status::Done);
    EXPECT_EQ(again, Status::Done);
    EXPECT_FALSE(pictureExists("USER121.PIX"));
    EXPECT_FALSE(graphicHeader(20).defined());
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount);
}

// If the file stays, the graphic has to stay in memory too; otherwise it would come back at the
// next load from the directory.
TEST_F(GraphicStore, DeleteThatCannotRemoveTheFileKeepsTheGraphic) {
    start();
    Status saved{}, deleted{};
    ASSERT_TRUE(runReturns([&] {
        saved = saveGraphic(20, editedHeader({1, 10, 16}), patternedWork({1, 10, 16}));
        ::chmod(pictures().c_str(), 0555);
        // Removing a file needs write permission on its directory, not on the file, so the
        // directory is made read-only. The mode is put back at once so that the folder can be
        // cleaned up later.
        deleted = deleteGraphic(20);
        ::chmod(pictures().c_str(), 0755);
    }));
    EXPECT_EQ(saved, Status::Done);
    EXPECT_EQ(deleted, Status::DeleteFailed);
    EXPECT_TRUE(pictureExists("USER121.PIX"));
    EXPECT_TRUE(graphicHeader(20).defined());
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount - 1);
}

// The three files have the same valid contents, so the number in the name alone decides. USER100
// would be slot -1 and USER250 slot 149, both outside 0 to 99; USER105 is slot 4 and takes the one
// used block.
TEST_F(GraphicStore, LoaderIgnoresNumbersOutsideTheUserGraphics) {
    start();
    const GraphicShape shape{1, 4, 7};
    GraphicHeader h = editedHeader(shape);
    // These files bypass saveGraphic, so the mark of a defined slot is set by hand.
    h.slotMark = DEFINED_SLOT_MARK;
    const std::string file = pictureFile(h, {1, 2, 3, 4});
    writePicture("USER250.PIX", file);
    writePicture("USER100.PIX", file);
    writePicture("USER105.PIX", file);
    ASSERT_TRUE(runReturns([] { store::loadUserGraphics(); }));
    for (int slot = 0; slot < GRAPHIC_SLOTS; ++slot)
        EXPECT_EQ(graphicHeader(slot).defined(), slot == 4) << "slot " << slot;
    EXPECT_EQ(store::freeBlockCount(), store::kBlockCount - 1);
}

// Three kinds of bad input, two results. A slot without a file and a header beyond the limits give
// no header, and the work area stays blank. A stream cut short, 3 bytes where 2 x 10 = 20 are due,
// still gives a header and the dots that are there.
TEST_F(GraphicStore, ReadingAnEmptyOrBrokenSlotGivesNothing) {
    start();
    GraphicHeader broken = editedHeader({60, 80, 7});  // 4,800 bytes: beyond the limit
    broken.slotMark = DEFINED_SLOT_MARK;
    writePicture("USER110.PIX", pictureFile(broken, std::vector<std::uint8_t>(100, 0x7F)));
    GraphicHeader shortFile = editedHeader({2, 10, 7});
    shortFile.slotMark = DEFINED_SLOT_MARK;
    writePicture("USER111.PIX", pictureFile(shortFile, {0x11, 0x22, 0x33}));
    WorkArea w1, w2, w3;
    std::optional<GraphicHeader> empty, bad, cut;
    ASSERT_TRUE(runReturns([&] {
        store::loadUserGraphics();
        empty = readGraphic(0, w1);
        bad = readGraphic(9, w2);
        cut = readGraphic(10, w3);
    }));
    EXPECT_FALSE(empty.has_value());
    EXPECT_FALSE(bad.has_value());
    EXPECT_EQ(w2, WorkArea{});
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(w3.fields[0][0][0], 0x11);
    EXPECT_EQ(w3.fields[0][0][2], 0x33);
}

}  // namespace
}  // namespace gm::graphics::testing
