/*
 * Merges a glyph into a field column by column: the glyph's bytes become one dot word, which is
 * doubled if asked for, shifted to the cursor row and put in place of the dots there.
 */
#include "graphic_fields/glyph_typing.h"

#include <algorithm>

namespace gm::graphics {

namespace {

// Glyph row i becomes dot rows 2i and 2i + 1.
DotColumn doubled(DotColumn dots, int rows) {
    // Three rows 101 become 110011, so 0x05 gives 0x33.
    DotColumn out = 0;
    for (int i = 0; i < rows; ++i)
        if (dots >> i & 1) out |= DotColumn{3} << (2 * i);
    return out;
}

}  // namespace

int typeGlyph(WorkField& field, const TypedGlyph& glyph, const GlyphPlacement& at) {
    const int bytes = std::max(1, glyph.bytesPerColumn);
    const int glyphColumns = static_cast<int>(glyph.columns.size()) / bytes;
    // The room may end between the two copies of a wide column, which is then placed once.
    const int placed = std::min(glyphColumns * (at.wide ? 2 : 1), std::max(0, at.room));
    const int rows = std::clamp(glyph.rows, 0, 8 * bytes);
    const DotColumn mask = heightMask(at.height);
    const int shift = at.row - 1;
    for (int i = 0; i < placed; ++i) {
        const int source = at.wide ? i / 2 : i;
        DotColumn dots = 0;
        for (int b = 0; b < bytes; ++b)
            dots |= DotColumn{glyph.columns[static_cast<std::size_t>(source * bytes + b)]}
                    << (8 * b);
        DotColumn replaced = (DotColumn{1} << rows) - 1;
        dots &= replaced;
        if (at.doubleHeight) {
            dots = doubled(dots, rows);
            // Doubled like the dots, so that the glyph's dark rows also clear what lay under them.
            replaced = doubled(replaced, rows);
        }
        const int x = at.column - 1 + i;
        const DotColumn old = columnAt(field, x);
        const DotColumn next = (old & ~(replaced << shift)) | dots << shift;
        setColumn(field, x, next & mask);
    }
    return placed;
}

}  // namespace gm::graphics
