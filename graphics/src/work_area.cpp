/*
 * Copies a graphic between its linear byte stream and the work area's cells, and recognises a
 * blank single field. Both directions go field by field, then column by column, with the line
 * innermost, so a written stream reads back into the same cells.
 */
#include "graphics/work_area.h"

#include <algorithm>

namespace gm::graphics {

bool readStream(std::span<const std::uint8_t> stream, const GraphicShape& shape, WorkArea& work) {
    // Comes before the shape check, so a refused shape also leaves the work area empty.
    work.clear();
    if (!withinLimits(shape)) return false;
    const int lines = bytesPerColumn(shape.height);
    std::size_t at = 0;
    // With two lines per column, bytes 0 and 1 fill column 0 and byte 2 starts column 1.
    for (int f = 0; f < shape.fields; ++f)
        for (int c = 0; c < shape.length; ++c)
            for (int line = 0; line < lines; ++line, ++at)
                if (at < stream.size()) work.fields[f][line][c] = stream[at];
    // A stream that is too short still counts as success; the cells it does not reach stay
    // cleared.
    return true;
}

std::vector<std::uint8_t> writeStream(const WorkArea& work, const GraphicShape& shape) {
    std::vector<std::uint8_t> out;
    if (!withinLimits(shape)) return out;
    const int lines = bytesPerColumn(shape.height);
    out.reserve(streamLength(shape));
    for (int f = 0; f < shape.fields; ++f)
        for (int c = 0; c < shape.length; ++c)
            for (int line = 0; line < lines; ++line) out.push_back(work.fields[f][line][c]);
    return out;
}

// saveGraphic deletes the slot instead of saving when this is true.
bool isSingleDarkField(const WorkArea& work, const GraphicShape& shape) {
    if (shape.fields != 1 || !withinLimits(shape)) return false;
    const int lines = bytesPerColumn(shape.height);
    for (int line = 0; line < lines; ++line) {
        const FieldLine& l = work.fields[0][line];
        // Columns from shape.length on are not part of the graphic and are ignored.
        if (std::any_of(l.begin(), l.begin() + shape.length, [](std::uint8_t b) { return b != 0; }))
            return false;
    }
    return true;
}

}  // namespace gm::graphics
