/*
 * Fetches a slot's header from the graphic table and its column data from the RAM disk, and
 * unpacks the data into the work area.
 */
#include <array>
#include <span>

#include "graphics/graphic_files.h"
#include "graphics/graphic_store.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"

namespace gm::graphics {

GraphicHeader graphicHeader(int slot) {
    if (slot < 0 || slot >= GRAPHIC_SLOTS) return {};
    return decodeHeader(store::graphicTable.entries[static_cast<std::size_t>(slot)].header);
}

std::optional<GraphicHeader> readGraphic(int slot, WorkArea& work) {
    // Cleared before the checks, so the work area is empty whenever nullopt comes back.
    work.clear();
    const GraphicHeader h = graphicHeader(slot);
    // The shape is checked before streamLength is used to cut a span from the fixed-size array.
    if (!h.defined() || !withinLimits(h.shape())) return std::nullopt;
    std::array<std::uint8_t, MAX_GRAPHIC_DATA> stream{};
    const auto& entry = store::graphicTable.entries[static_cast<std::size_t>(slot)];
    const std::size_t got = store::ramDisk.readRecord(
        entry.firstBlock, std::span<std::uint8_t>(stream).first(streamLength(h.shape())));
    // Only the bytes really read are passed on; cells past them stay cleared.
    readStream(std::span<const std::uint8_t>(stream).first(got), h.shape(), work);
    return h;
}

}  // namespace gm::graphics
