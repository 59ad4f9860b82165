#pragma once
// The RAMDISK: four 64 KB areas of 128-byte blocks holding every message, sequence and user
// graphic for the whole run. A block is an in-use byte (00h free, 7Fh in use), 123 data bytes and
// a 4-byte link to the next block of its chain (all zero at the end). A record is a chain whose
// first address sits in the last 4 bytes of its directory entry.
//
// Allocation is next-fit from `allocationPosition` and never wraps back to area 0 by itself:
// savers call resetAllocationPosition before storing a record, start-up loading resets it once.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

#include "store/block_address.h"
#include "store/directory_entry.h"

namespace gm::store {

enum class ChainResult {
    Stored,       // the file's bytes are chained from the link place; the file is closed
    RamDiskFull,  // no free block at or after the position; the blocks taken stay chained
    ReadFailed,   // the file could not be read; the blocks taken stay chained
};

class RamDisk {
  public:
    // Zero in every byte of the four areas; 2,048 free blocks.
    void clear();
    void resetAllocationPosition() { allocationPosition_ = BlockAddress{kAreaSelectors[0], 0}; }
    std::uint16_t freeBlockCount() const { return freeBlockCount_; }
    BlockAddress allocationPosition() const { return allocationPosition_; }

    // The first free block at or after the position, which is left on it (a second call without
    // markBlockUsed returns the same block); nullopt, position unchanged, past the end of area 3.
    std::optional<BlockAddress> findFreeBlock();
    // In-use marker 7Fh and one free block fewer. Every caller of findFreeBlock calls it at once.
    void markBlockUsed(BlockAddress block);

    // Reads `handle` 123 bytes a block into new blocks, the first address going to `linkPlace`
    // and each further one to the previous block's link. Always takes at least one block, and one
    // extra empty block after a positive multiple of 123 bytes.
    ChainResult writeChainFromFile(std::uint16_t handle, std::span<std::uint8_t, 4> linkPlace);

    // Frees the chain that starts at `link` (the last 4 bytes of an entry), zeroing every link on
    // the way; stops at a zero link or at a block already free. Data bytes stay as they are.
    void freeChain(std::span<std::uint8_t, 4> link);
    void freeChain(DirectoryEntry& e) { freeChain(std::span<std::uint8_t, 4>(e.firstBlock)); }
    void freeChain(GraphicEntry& e) { freeChain(std::span<std::uint8_t, 4>(e.firstBlock)); }
    // The same walk without changes: blocks until a zero link or a free block.
    std::uint16_t countChainBlocks(std::span<const std::uint8_t, 4> link) const;
    std::uint16_t countChainBlocks(const DirectoryEntry& e) const {
        return countChainBlocks(std::span<const std::uint8_t, 4>(e.firstBlock));
    }
    std::uint16_t countChainBlocks(const GraphicEntry& e) const {
        return countChainBlocks(std::span<const std::uint8_t, 4>(e.firstBlock));
    }

    // Copies the data bytes of the chain starting at `first` into `into`, following the links
    // until the end of the chain or until `into` is full; returns the bytes copied. The record's
    // own end mark (80h, NUL, the graphic's sizes) is for the caller to find.
    std::size_t readRecord(std::span<const std::uint8_t, 4> first,
                           std::span<std::uint8_t> into) const;

    // The 128 bytes of a block, for writers that build chains themselves (and must then keep
    // freeBlockCount through markBlockUsed); nullopt for a stray address.
    std::optional<std::span<std::uint8_t, kBlockSize>> block(BlockAddress a);
    std::optional<std::span<const std::uint8_t, kBlockSize>> block(BlockAddress a) const;

  private:
    struct FreeBytes {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    // The four areas, taken zeroed from the system: pages nobody has written cost nothing, so a
    // start (and every clear) makes no pass over the 256 KB.
    static std::unique_ptr<std::uint8_t[], FreeBytes> zeroedAreas();
    std::unique_ptr<std::uint8_t[], FreeBytes> bytes_ = zeroedAreas();
    std::uint16_t freeBlockCount_ = kBlockCount;
    BlockAddress allocationPosition_{kAreaSelectors[0], 0};
};

// The program's one store.
extern RamDisk& ramDisk;

// (length + 122) / 123: blocks for a record written up to its last byte.
inline std::uint16_t blocksNeeded(std::uint32_t length) {
    return static_cast<std::uint16_t>((length + kBlockDataSize - 1) / kBlockDataSize);
}

// Success when blocksNeeded(length) <= available. Otherwise paints RAMDISK_FULL_BOX on a cleared
// text screen, beeps, and waits for Enter or ESC (Ctrl-C ends the program); then failure. Savers
// pass freeBlockCount, plus the blocks of the record they replace.
bool checkCapacity(std::uint32_t length, std::uint16_t available);

// Clears the program's store / puts its allocation position on area 0, offset 0 (start-up
// steps, also declared in store/loaders.h).
void clearRamDisk();
void resetAllocationPosition();

// The program's store, for callers that follow the names of the station's other parts.
inline std::uint16_t freeBlockCount() {
    return ramDisk.freeBlockCount();
}
inline std::optional<BlockAddress> findFreeBlock() {
    return ramDisk.findFreeBlock();
}
inline void markBlockUsed(BlockAddress b) {
    ramDisk.markBlockUsed(b);
}
inline ChainResult writeChainFromFile(std::uint16_t handle, std::span<std::uint8_t, 4> linkPlace) {
    return ramDisk.writeChainFromFile(handle, linkPlace);
}
inline void freeChain(DirectoryEntry& e) {
    ramDisk.freeChain(e);
}
inline void freeChain(GraphicEntry& e) {
    ramDisk.freeChain(e);
}
inline std::uint16_t countChainBlocks(const DirectoryEntry& e) {
    return ramDisk.countChainBlocks(e);
}
inline std::uint16_t countChainBlocks(const GraphicEntry& e) {
    return ramDisk.countChainBlocks(e);
}

}  // namespace gm::store
