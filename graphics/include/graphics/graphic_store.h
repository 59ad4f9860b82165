#pragma once
// User graphics in the graphic table, the RAMDISK and .\pictures: reading one into the editor's
// work area, saving it (file and fresh blocks) and deleting it.

#include <optional>

#include "graphics/graphic_header.h"
#include "graphics/graphic_status.h"
#include "graphics/work_area.h"

namespace gm::graphics {

// The header of table slot 0-99 as it stands (the first 33 bytes of its entry).
GraphicHeader graphicHeader(int slot);

// Reads the data stream of a defined slot from its RAMDISK chain into `work` (cleared first; a
// chain shorter than the header's sizes leaves the rest dark). nullopt, with `work` cleared, when
// the slot is empty or its header's sizes are outside the limits; else the header.
std::optional<GraphicHeader> readGraphic(int slot, WorkArea& work);

// Saves `work` into table slot 0-99 and its file USERnnn.PIX in .\pictures. From `edited` come
// the name (its 20th byte becomes the saved mark), the speed and the sizes; the slot mark, the
// date and the time of the station's clock are set here.
//
// The RAMDISK must have room for the stream beyond the blocks the slot already holds, else the
// RAMDISK-full box is shown (NoRoom). The file is written completely first (header and stream)
// and only then do the entry and fresh blocks from the start of the store take the new graphic,
// so every failure leaves the slot holding its previous graphic. A single field dark in all its
// columns empties the slot instead, as deleteGraphic does.
GraphicFileStatus saveGraphic(int slot, const GraphicHeader& edited, const WorkArea& work);

// Empties table slot 0-99: its file is removed from .\pictures (a file or folder already gone is
// no fault), then its blocks are freed and its slot mark set to 00h. When the file cannot be
// removed the slot keeps its graphic (DeleteFailed).
GraphicFileStatus deleteGraphic(int slot);

}  // namespace gm::graphics
