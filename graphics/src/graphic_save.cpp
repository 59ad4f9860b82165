#include <algorithm>
#include <span>
#include <vector>

#include "graphics/graphic_files.h"
#include "graphics/graphic_store.h"
#include "platform/pc.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"
#include "store/record_files.h"

namespace gm::graphics {

namespace {

bool picturesDirectoryEnterable() {
    if (dos::changeDirectory(store::PICTURE_DIRECTORY) != dos::DosError::None) return false;
    dos::changeDirectory("..");
    return true;
}

// Header and stream as one new USERnnn.PIX. The file is created beside the old one and put in
// its place only when it was written completely, so every failure leaves the old file as it was.
GraphicFileStatus writeGraphicFile(int slot, std::span<const std::uint8_t> bytes) {
    if (dos::changeDirectory(store::PICTURE_DIRECTORY) != dos::DosError::None)
        return GraphicFileStatus::NoPicturesDirectory;
    GraphicFileStatus status = GraphicFileStatus::Done;
    auto handle = dos::create(graphicFileName(slot));
    if (!handle) {
        status = GraphicFileStatus::OpenFailed;
    } else {
        auto written = dos::write(*handle, bytes);
        if (!written)
            status = GraphicFileStatus::WriteFailed;
        else if (*written != bytes.size())
            status = GraphicFileStatus::DiskFull;
        if (status != GraphicFileStatus::Done)
            dos::abandon(*handle);
        else if (dos::close(*handle) != dos::DosError::None)
            status = GraphicFileStatus::CloseFailed;
    }
    dos::changeDirectory("..");
    return status;
}

// The stream into fresh blocks from the start of the store, chained from the entry. The caller
// has made sure there is room.
bool storeStream(store::GraphicEntry& entry, std::span<const std::uint8_t> stream) {
    store::resetAllocationPosition();
    std::span<std::uint8_t, 4> linkPlace(entry.firstBlock);
    for (std::size_t at = 0; at < stream.size(); at += store::kBlockDataSize) {
        auto address = store::findFreeBlock();
        if (!address) return false;
        store::markBlockUsed(*address);
        std::span<std::uint8_t, store::kBlockSize> block = *store::ramDisk.block(*address);
        const std::size_t n = std::min(store::kBlockDataSize, stream.size() - at);
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n, block.begin() + 1);
        std::fill(block.begin() + store::kBlockLinkOffset, block.end(), 0);
        store::encodeLink(*address, linkPlace);
        linkPlace = block.subspan<store::kBlockLinkOffset, 4>();
    }
    return true;
}

GraphicHeader stampedHeader(const GraphicHeader& edited) {
    GraphicHeader h = edited;
    h.slotMark = DEFINED_SLOT_MARK;
    h.name.back() = SAVED_NAME_MARK;
    const dos::DosDate date = dos::getDate();
    const dos::DosTime time = dos::getTime();
    h.year = static_cast<std::uint16_t>(date.year);
    h.month = static_cast<std::uint8_t>(date.month);
    h.day = static_cast<std::uint8_t>(date.day);
    h.hour = static_cast<std::uint8_t>(time.hour);
    h.minute = static_cast<std::uint8_t>(time.minute);
    return h;
}

}  // namespace

GraphicFileStatus saveGraphic(int slot, const GraphicHeader& edited, const WorkArea& work) {
    const GraphicShape shape = edited.shape();
    if (slot < 0 || slot >= GRAPHIC_SLOTS || !withinLimits(shape))
        return GraphicFileStatus::OutOfLimits;
    if (isSingleDarkField(work, shape)) {
        if (!picturesDirectoryEnterable()) return GraphicFileStatus::NoPicturesDirectory;
        return deleteGraphic(slot);
    }

    store::GraphicEntry& entry = store::graphicTable.entries[static_cast<std::size_t>(slot)];
    const std::vector<std::uint8_t> stream = writeStream(work, shape);
    const auto available =
        static_cast<std::uint16_t>(store::freeBlockCount() + store::countChainBlocks(entry));
    if (!store::checkCapacity(static_cast<std::uint32_t>(stream.size()), available))
        return GraphicFileStatus::NoRoom;

    const HeaderBytes header = encodeHeader(stampedHeader(edited));
    std::vector<std::uint8_t> file(header.begin(), header.end());
    file.insert(file.end(), stream.begin(), stream.end());
    if (GraphicFileStatus s = writeGraphicFile(slot, file); s != GraphicFileStatus::Done) return s;

    // The file holds the new graphic now; the slot follows it.
    store::freeChain(entry);
    std::copy(header.begin(), header.end(), entry.header.begin());
    if (!storeStream(entry, stream)) {
        // Cannot happen after the capacity check; the graphic is still on disk for the next start.
        store::freeChain(entry);
        entry.header[0] = EMPTY_SLOT_MARK;
        return GraphicFileStatus::NoRoom;
    }
    return GraphicFileStatus::Done;
}

}  // namespace gm::graphics
