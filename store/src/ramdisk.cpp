// The RAMDISK block store.

#include "store/ramdisk.h"

#include <algorithm>
#include <new>

#include "platform/pc.h"

namespace gm::store {

// Keeps records as linked chains of fixed-size blocks in one zeroed allocation. Writing searches
// forward from the allocation position, links each block found into the chain and marks it used
// before filling it from the file. Freeing, counting and reading follow the same links, and
// block() turns an address into a view of the stored bytes for all of them. The free count and the
// in-use bytes must change together, while clearing leaves the allocation position for a separate
// reset.
void clearRamDisk() {
    ramDisk.clear();
}
void resetAllocationPosition() {
    ramDisk.resetAllocationPosition();
}

std::unique_ptr<std::uint8_t[], RamDisk::FreeBytes> RamDisk::zeroedAreas() {
    auto* bytes = static_cast<std::uint8_t*>(std::calloc(kAreaCount * kAreaSize, 1));
    if (!bytes) throw std::bad_alloc();
    return std::unique_ptr<std::uint8_t[], FreeBytes>(bytes);
}

// Spans obtained from block() before this call point into the released memory and must not be used
// afterwards.
void RamDisk::clear() {
    bytes_.reset();  // the old areas go back before the new ones are taken
    bytes_ = zeroedAreas();
    freeBlockCount_ = kBlockCount;
}

std::optional<BlockAddress> RamDisk::findFreeBlock() {
    auto start = blockIndexOf(allocationPosition_);
    if (!start) return std::nullopt;
    for (std::size_t n = *start; n < kBlockCount; ++n) {
        if (bytes_[n * kBlockSize] == kBlockFree) {
            // The position stays on the block found, so the next search passes it only once it has
            // been marked used.
            allocationPosition_ = blockAddressOf(n);
            return allocationPosition_;
        }
    }
    return std::nullopt;
}

void RamDisk::markBlockUsed(BlockAddress a) {
    auto b = block(a);
    if (!b) return;
    // Only a change from free to used lowers the count, so marking a block twice costs one block,
    // not two.
    if ((*b)[0] == kBlockFree && freeBlockCount_ > 0) --freeBlockCount_;
    (*b)[0] = kBlockInUse;
}

ChainResult RamDisk::writeChainFromFile(std::uint16_t handle,
                                        std::span<std::uint8_t, 4> linkPlace) {
    std::span<std::uint8_t, 4> link = linkPlace;
    for (;;) {
        auto free = findFreeBlock();
        if (!free) return ChainResult::RamDiskFull;
        // Linking and marking come before the read, so after a failure the caller can release
        // everything taken through linkPlace.
        encodeLink(*free, link);
        markBlockUsed(*free);
        std::span<std::uint8_t, kBlockSize> b = *block(*free);
        // A block freed earlier may still carry a stale link if it was marked free by hand.
        std::fill(b.begin() + kBlockLinkOffset, b.end(), std::uint8_t{0});
        auto got = dos::read(handle, b.subspan(1, kBlockDataSize));
        if (!got) return ChainResult::ReadFailed;
        // A short read is the end of the file: 246 bytes fill two blocks, and a third read
        // returning 0 ends the chain. Only this path closes the handle.
        if (*got < kBlockDataSize) {
            dos::close(handle);
            return ChainResult::Stored;
        }
        // This span views the block itself, so the next encodeLink writes straight into the store.
        link = b.subspan<kBlockLinkOffset, 4>();
    }
}

void RamDisk::freeChain(std::span<std::uint8_t, 4> link) {
    while (!std::all_of(link.begin(), link.end(), [](std::uint8_t v) { return v == 0; })) {
        BlockAddress a = decodeLink(link);
        // The address must be decoded before this erases it. A circular chain ends at the first
        // block already freed.
        std::fill(link.begin(), link.end(), std::uint8_t{0});
        auto b = block(a);
        if (!b || (*b)[0] == kBlockFree) return;
        (*b)[0] = kBlockFree;
        ++freeBlockCount_;
        link = b->subspan<kBlockLinkOffset, 4>();
    }
}

std::uint16_t RamDisk::countChainBlocks(std::span<const std::uint8_t, 4> link) const {
    std::uint16_t count = 0;
    // A chain can hold every block at most once; the bound stops a damaged, circular one.
    while (count < kBlockCount &&
           !std::all_of(link.begin(), link.end(), [](std::uint8_t v) { return v == 0; })) {
        auto b = block(decodeLink(link));
        if (!b || (*b)[0] == kBlockFree) break;
        ++count;
        link = b->subspan<kBlockLinkOffset, 4>();
    }
    return count;
}

std::size_t RamDisk::readRecord(std::span<const std::uint8_t, 4> first,
                                std::span<std::uint8_t> into) const {
    std::size_t copied = 0;
    std::span<const std::uint8_t, 4> link = first;
    for (std::size_t blocks = 0;
         blocks < kBlockCount && copied < into.size() && !isEndOfChain(link); ++blocks) {
        auto b = block(decodeLink(link));
        if (!b) break;
        // The last copy may be partial: a 200-byte buffer takes 123 bytes, then 77.
        std::size_t n = std::min(kBlockDataSize, into.size() - copied);
        std::copy_n(b->begin() + 1, n, into.begin() + static_cast<std::ptrdiff_t>(copied));
        copied += n;
        link = b->subspan<kBlockLinkOffset, 4>();
    }
    return copied;
}

std::optional<std::span<std::uint8_t, kBlockSize>> RamDisk::block(BlockAddress a) {
    auto n = blockIndexOf(a);
    if (!n) return std::nullopt;
    return std::span<std::uint8_t, kBlockSize>(bytes_.get() + *n * kBlockSize, kBlockSize);
}

std::optional<std::span<const std::uint8_t, kBlockSize>> RamDisk::block(BlockAddress a) const {
    auto n = blockIndexOf(a);
    if (!n) return std::nullopt;
    return std::span<const std::uint8_t, kBlockSize>(bytes_.get() + *n * kBlockSize, kBlockSize);
}

}  // namespace gm::store
