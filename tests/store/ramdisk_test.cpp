// The RAMDISK: allocation order, chains from files, freeing, counting and reading.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "station_fixture.h"
#include "store/ramdisk.h"

namespace gm::store {
namespace {

using testing::patternBytes;
using testing::StationTest;

// Builds an address from an area number and a byte offset. Blocks start at multiples of 128, so
// block 5 of an area is at offset 640.
BlockAddress at(int area, int offset) {
    return BlockAddress{kAreaSelectors[static_cast<std::size_t>(area)],
                        static_cast<std::uint16_t>(offset)};
}

// Marks blocks from up to but not including to, counted through the areas in order. Marking does
// not move the allocation position.
void useBlocks(RamDisk& rd, std::size_t from, std::size_t to) {
    for (std::size_t n = from; n < to; ++n) rd.markBlockUsed(blockAddressOf(n));
}

// One search: setup prepares the store, found is empty when the search must fail, and
// positionAfter is where the next search would begin.
struct SearchCase {
    const char* name;
    std::function<void(RamDisk&)> setup;
    std::optional<BlockAddress> found;
    BlockAddress positionAfter;
};

TEST(RamDiskSearch, FindsTheNextFreeBlockWithoutWrapping) {
    const SearchCase cases[] = {
        {"fresh store: area 0 offset 0", [](RamDisk&) {}, at(0, 0), at(0, 0)},
        {"first block used: offset 128", [](RamDisk& rd) { rd.markBlockUsed(*rd.findFreeBlock()); },
         at(0, 128), at(0, 128)},
        {"area 0 full: continues in area 1", [](RamDisk& rd) { useBlocks(rd, 0, kBlocksPerArea); },
         at(1, 0), at(1, 0)},
        {"position in area 2: a block freed in area 0 is passed over",
         [](RamDisk& rd) {
             // Five blocks of area 2 are used, and the search that follows is made for its side
             // effect: it moves the position there. Block 3 of area 0, freed afterwards, lies
             // behind the position and is not found.
             useBlocks(rd, 0, 2 * kBlocksPerArea + 5);
             rd.findFreeBlock();
             BlockLink link;
             encodeLink(blockAddressOf(3), link);
             rd.freeChain(link);
         },
         at(2, 5 * 128), at(2, 5 * 128)},
        {"every block in use: fails", [](RamDisk& rd) { useBlocks(rd, 0, kBlockCount); },
         std::nullopt, at(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is 256 KB, four areas of 512 blocks with 128 bytes each, so it is put on the
        // heap and not on the stack.
        auto rd = std::make_unique<RamDisk>();
        c.setup(*rd);
        EXPECT_EQ(rd->findFreeBlock(), c.found);
        EXPECT_EQ(rd->allocationPosition(), c.positionAfter);
    }
}

TEST(RamDiskSearch, PositionInAreaThreeFailsEvenWithAreaZeroFree) {
    auto rd = std::make_unique<RamDisk>();
    useBlocks(*rd, 0, kBlockCount);
    // A failed search leaves the position where it was, here still at the front.
    ASSERT_FALSE(rd->findFreeBlock());
    // Walk the position into area 3: free one block there, find it, use it again.
    BlockLink link;
    encodeLink(at(3, 0), link);
    rd->freeChain(link);
    ASSERT_EQ(rd->findFreeBlock(), at(3, 0));
    rd->markBlockUsed(at(3, 0));
    // Now free all of area 0: the search from area 3 does not come back to it.
    for (std::size_t n = 0; n < kBlocksPerArea; ++n) {
        encodeLink(blockAddressOf(n), link);
        rd->freeChain(link);
    }
    // A whole area is free and the search still fails, so the free count alone does not tell
    // whether an allocation will succeed.
    EXPECT_EQ(rd->freeBlockCount(), kBlocksPerArea);
    EXPECT_FALSE(rd->findFreeBlock());
    EXPECT_EQ(rd->allocationPosition(), at(3, 0));
    // Going back to the front is what makes the freed blocks reachable again.
    rd->resetAllocationPosition();
    EXPECT_EQ(rd->findFreeBlock(), at(0, 0));
}

// Finding a block does not take it. Until it is marked, the next search returns it again, so a
// caller has to mark it before looking for another.
TEST(RamDiskSearch, SearchWithoutMarkingReturnsTheSameBlock) {
    auto rd = std::make_unique<RamDisk>();
    EXPECT_EQ(rd->findFreeBlock(), rd->findFreeBlock());
    EXPECT_EQ(rd->freeBlockCount(), kBlockCount);
}

TEST(RamDiskSizes, BlocksNeededRoundsUpToWholeBlocks) {
    // A block holds 123 data bytes and a part of one counts as whole: 3000 bytes fill 24 blocks
    // with 2952 and need a 25th. An exact multiple needs no extra block here, unlike a chain
    // written from a file.
    const std::pair<std::uint32_t, std::uint16_t> cases[] = {
        {0, 0}, {1, 1}, {123, 1}, {124, 2}, {246, 2}, {247, 3}, {480, 4}, {3000, 25}};
    for (auto [length, blocks] : cases)
        EXPECT_EQ(blocksNeeded(length), blocks) << length << " bytes";
}

TEST(RamDiskAddresses, EntriesHoldTheSelectorWordThenTheOffsetWord) {
    BlockLink link;
    encodeLink(at(1, 0x0180), link);
    // Both words are stored low byte first: 0x7000 becomes 00 70 and 0x0180 becomes 80 01.
    EXPECT_EQ(link, (BlockLink{0x00, 0x70, 0x80, 0x01}));
    EXPECT_EQ(decodeLink(link), at(1, 0x0180));
    // The zero address stands for no block, and offset 100 is not the start of one; both give no
    // index.
    EXPECT_FALSE(blockIndexOf(BlockAddress{}));
    EXPECT_FALSE(blockIndexOf(BlockAddress{kAreaSelectors[0], 100}));
    EXPECT_EQ(blockIndexOf(at(3, 511 * 128)), kBlockCount - 1);
}

class ChainFromFile : public StationTest {
  protected:
    // Loads `content` as file X.BIN into a fresh chain; returns the result.
    ChainResult load(const std::string& content, DirectoryEntry& e) {
        writeFile("X.BIN", content);
        auto h = dos::open("X.BIN", dos::OpenMode::Read);
        EXPECT_TRUE(h);
        // The handle is not closed here, because the writer closes it when the chain is stored.
        // The entry receives the link to the first block.
        return ramDisk.writeChainFromFile(*h, e.firstBlock);
    }
};

TEST_F(ChainFromFile, TakesBlocksByFileSizeAndKeepsTheBytesInOrder) {
    // The count is the size divided by 123, rounded down, plus one. So an empty file takes one
    // block, and 123 bytes take two although they would fill just one.
    const std::pair<std::size_t, std::uint16_t> cases[] = {
        {0, 1}, {1, 1}, {122, 1}, {123, 2}, {124, 2}, {246, 3}, {480, 4}, {3033, 25}};
    start();
    for (auto [size, blocks] : cases) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        SetUp();
        DirectoryEntry e{};
        std::string content = patternBytes(size, 7);
        ASSERT_EQ(load(content, e), ChainResult::Stored);
        EXPECT_EQ(ramDisk.countChainBlocks(e), blocks);
        EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount - blocks);
        EXPECT_EQ(station->machine().files().openFileCount(), 0) << "closed after the last block";
        // Reading returns whole blocks, so the buffer is sized for them and the comparison stops
        // at the file's own length.
        std::vector<std::uint8_t> back(blocks * kBlockDataSize);
        EXPECT_EQ(ramDisk.readRecord(e.firstBlock, back), blocks * kBlockDataSize);
        EXPECT_EQ(std::string(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(size)),
                  content);
        // The records lie one after the other from area 0, offset 0.
        EXPECT_EQ(decodeLink(e.firstBlock), at(0, 0));
    }
}

TEST_F(ChainFromFile, FullStoreFailsWithTheBlocksTakenStillChained) {
    start();
    // Two blocks are left for 400 bytes, which need four. The writer does not undo its work on
    // failure: the caller has to free the partial chain, as done below.
    useBlocks(ramDisk, 0, kBlockCount - 2);
    ramDisk.resetAllocationPosition();
    DirectoryEntry e{};
    EXPECT_EQ(load(patternBytes(400), e), ChainResult::RamDiskFull);
    EXPECT_EQ(ramDisk.countChainBlocks(e), 2);
    EXPECT_EQ(ramDisk.freeBlockCount(), 0);
    ramDisk.freeChain(e);
    EXPECT_EQ(ramDisk.freeBlockCount(), 2);
    EXPECT_EQ(e.firstBlock, BlockLink{});
}

TEST_F(ChainFromFile, FreeingZeroesEveryLinkAndKeepsTheData) {
    start();
    DirectoryEntry e{};
    ASSERT_EQ(load(patternBytes(300, 1), e), ChainResult::Stored);
    ramDisk.freeChain(e);
    EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount);
    EXPECT_EQ(e.firstBlock, BlockLink{});
    // In a block, byte 0 is the state, bytes 1 to 123 are data and bytes 124 to 127 are the link.
    // The data counts up from 1, so the second block starts with 124 and the third with 247.
    for (int n = 0; n < 3; ++n) {
        auto b = *ramDisk.block(at(0, n * 128));
        EXPECT_EQ(b[0], kBlockFree);
        EXPECT_EQ((BlockLink{b[124], b[125], b[126], b[127]}), BlockLink{}) << "block " << n;
        EXPECT_EQ(b[1], static_cast<std::uint8_t>(1 + n * kBlockDataSize)) << "data stays";
    }
}

TEST_F(ChainFromFile, FreeingAZeroLinkChangesNothing) {
    start();
    DirectoryEntry other{};
    ASSERT_EQ(load("abc", other), ChainResult::Stored);
    DirectoryEntry e{};
    // A nonzero field makes the entry differ from an empty one, so the byte comparison would show
    // it being wiped.
    e.time = 0x1234;
    DirectoryEntry before = e;
    ramDisk.freeChain(e);
    EXPECT_EQ(std::memcmp(&e, &before, sizeof e), 0);
    EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount - 1);
}

TEST_F(ChainFromFile, WalksStopAtABlockAlreadyFree) {
    start();
    DirectoryEntry e{};
    ASSERT_EQ(load(patternBytes(300), e), ChainResult::Stored);
    // Free the second block by hand: the chain now ends there for counting and freeing.
    (*ramDisk.block(at(0, 128)))[0] = kBlockFree;
    // The first block still links to the second, but a walk looks at the state byte before it
    // counts, so the third block is out of reach.
    EXPECT_EQ(ramDisk.countChainBlocks(e), 1);
    ramDisk.freeChain(e);
    EXPECT_EQ((*ramDisk.block(at(0, 256)))[0], kBlockInUse) << "beyond the free block: untouched";
}

TEST_F(ChainFromFile, CountingACircularChainEnds) {
    start();
    DirectoryEntry e{};
    ASSERT_EQ(load(patternBytes(200), e), ChainResult::Stored);
    auto second = *ramDisk.block(at(0, 128));
    // The second block now links back to the first. Counting must give up after as many steps as
    // the store has blocks, and reading ends when the buffer is full.
    encodeLink(at(0, 0), second.subspan<kBlockLinkOffset, 4>());
    EXPECT_EQ(ramDisk.countChainBlocks(e), kBlockCount);
    std::vector<std::uint8_t> back(10 * kBlockDataSize);
    EXPECT_EQ(ramDisk.readRecord(e.firstBlock, back), back.size());
}

TEST_F(ChainFromFile, ClearingEmptiesTheWholeStore) {
    start();
    DirectoryEntry e{};
    ASSERT_EQ(load(patternBytes(1000), e), ChainResult::Stored);
    // Unlike freeing a chain, which leaves the data in place, clearing must zero the data bytes
    // too. The 1000 bytes took nine blocks, and those are the ones inspected.
    ramDisk.clear();
    EXPECT_EQ(ramDisk.freeBlockCount(), kBlockCount);
    for (std::size_t n = 0; n < 9; ++n) {
        auto b = *ramDisk.block(blockAddressOf(n));
        for (auto byte : b) ASSERT_EQ(byte, 0) << "block " << n;
    }
}

}  // namespace
}  // namespace gm::store
