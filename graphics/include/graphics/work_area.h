#pragma once
// The graphic editor's private copy of a graphic: 50 fields, each three 128-column lines in the
// sign's line-buffer layout (one column byte a line, bit 0 the top dot, a set bit lit), and its
// conversion from and to the data stream kept in the file and the RAMDISK.
//
// Stream order: field 1 first; within a field the columns left to right; within a column the
// byte of line 1, then line 2 when the graphic is 16 or 24 high, then line 3 when it is 24 high.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/graphic_limits.h"

namespace gm::graphics {

inline constexpr int WORK_LINES = 3;
inline constexpr int WORK_COLUMNS = 128;

using FieldLine = std::array<std::uint8_t, WORK_COLUMNS>;
using WorkField = std::array<FieldLine, WORK_LINES>;  // 384 bytes

struct WorkArea {
    std::array<WorkField, MAX_GRAPHIC_FIELDS> fields{};

    void clear() { fields = {}; }
    bool operator==(const WorkArea&) const = default;
};

// Clears the whole work area, then fills fields 1 to F from `stream`. A stream shorter than the
// shape says leaves the rest dark; bytes beyond it are not read. Returns false, with the work
// area cleared, when the shape is outside the limits.
bool readStream(std::span<const std::uint8_t> stream, const GraphicShape& shape, WorkArea& work);

// The data stream of fields 1 to F, streamLength(shape) bytes. Empty when the shape is outside
// the limits.
std::vector<std::uint8_t> writeStream(const WorkArea& work, const GraphicShape& shape);

// A graphic of one field whose columns 1 to L are dark on every line it uses: saved as an empty
// slot rather than as a graphic.
bool isSingleDarkField(const WorkArea& work, const GraphicShape& shape);

}  // namespace gm::graphics
