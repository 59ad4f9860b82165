/*
 * Serves the preview's requests for user graphics from the station's graphic table and RAMDISK,
 * with one lookup deciding for both methods whether a slot holds a graphic.
 */
#include "assembly/station_sign_host.h"

#include "store/directory_entry.h"
#include "store/ramdisk.h"

namespace gm {

namespace {

// Null for a slot outside the table as well as for an undefined one; the range is tested before
// indexing.
const store::GraphicEntry* entry(int slot) {
    if (slot < 0 || slot >= static_cast<int>(store::kGraphicEntries)) return nullptr;
    const store::GraphicEntry& e = store::graphicTable.entries[static_cast<std::size_t>(slot)];
    return store::graphicDefined(e) ? &e : nullptr;
}

}  // namespace

std::optional<graphics::GraphicHeader> StationSignHost::userGraphicHeader(int slot) {
    const store::GraphicEntry* e = entry(slot);
    if (e == nullptr) return std::nullopt;
    return graphics::decodeHeader(
        std::span<const std::uint8_t, graphics::GRAPHIC_HEADER_SIZE>(e->header));
}

// For a slot without a graphic, `into` is left as the caller filled it.
void StationSignHost::readUserGraphic(int slot, std::span<std::uint8_t> into) {
    if (const store::GraphicEntry* e = entry(slot))
        store::ramDisk.readRecord(std::span<const std::uint8_t, 4>(e->firstBlock), into);
}

}  // namespace gm
