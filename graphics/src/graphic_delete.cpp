#include "graphics/graphic_files.h"
#include "graphics/graphic_store.h"
#include "platform/pc.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"
#include "store/record_files.h"

namespace gm::graphics {

namespace {

// A file that is not there (or a .\pictures that is not) is as good as removed.
bool removeGraphicFile(int slot) {
    if (dos::changeDirectory(store::PICTURE_DIRECTORY) != dos::DosError::None) return true;
    const dos::DosError e = dos::remove(graphicFileName(slot));
    dos::changeDirectory("..");
    return e == dos::DosError::None || e == dos::DosError::FileNotFound;
}

}  // namespace

GraphicFileStatus deleteGraphic(int slot) {
    if (slot < 0 || slot >= GRAPHIC_SLOTS) return GraphicFileStatus::OutOfLimits;
    if (!removeGraphicFile(slot)) return GraphicFileStatus::DeleteFailed;
    store::GraphicEntry& entry = store::graphicTable.entries[static_cast<std::size_t>(slot)];
    store::freeChain(entry);
    entry.header[0] = EMPTY_SLOT_MARK;
    return GraphicFileStatus::Done;
}

}  // namespace gm::graphics
