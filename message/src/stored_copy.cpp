/*
 * Copies a message out of the RAM disk by following its chain of blocks up to the end code.
 */
#include "message/stored_copy.h"

#include <algorithm>
#include <utility>

#include "data/message_codes.h"
#include "store/ramdisk.h"

namespace gm::message {

RecordRead readStoredCopy(const store::DirectoryEntry& entry, MessageBuffer& into) {
    into.fill(0x00);
    std::size_t copied = 0;
    store::BlockLink link = entry.firstBlock;
    // The limit on copied bytes also stops a chain that loops back on itself.
    while (copied < into.size() && !store::isEndOfChain(link)) {
        auto block = std::as_const(store::ramDisk).block(store::decodeLink(link));
        if (!block || (*block)[0] != store::kBlockInUse) break;
        // Byte 0 of a block is its in-use mark, so the data starts at 1.
        for (std::size_t i = 1; i <= store::kBlockDataSize && copied < into.size(); ++i) {
            into[copied++] = (*block)[i];
            if ((*block)[i] == data::END_OF_MESSAGE) return {ReadStatus::Read, copied};
        }
        std::copy_n(block->begin() + store::kBlockLinkOffset, link.size(), link.begin());
    }
    // The bytes copied so far stay in the buffer, but the length is reported as 0.
    return {ReadStatus::NoEndCode, 0};
}

}  // namespace gm::message
