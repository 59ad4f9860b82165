#pragma once
// Typing one glyph (a character of the current font, a built-in picture) into a field.

#include <cstdint>
#include <span>

#include "graphic_fields/field_columns.h"

namespace gm::graphics {

struct TypedGlyph {
    std::span<const std::uint8_t> columns;  // left column first
    int bytesPerColumn = 1;                 // 2 for a font higher than 8 dots (rows 1-8 first)
    int rows = 7;                           // the glyph's own rows, replaced in the field
};

struct GlyphPlacement {
    int row = 1;                // cursor row 1..height: the glyph's top dot
    int column = 1;             // cursor column: the glyph's first column
    int room = 1;               // columns that may be written from `column` on
    int height = 7;             // the graphic's height
    bool wide = false;          // every column twice
    bool doubleHeight = false;  // every glyph row as two dot rows
};

// Writes the glyph's columns from the placement's column on, at most `room` of them. In each
// column only the glyph's rows (doubled in double height) are replaced, shifted down to the
// cursor row; the other dots stay, and nothing outside the height mask is lit. Returns the
// columns placed.
int typeGlyph(WorkField& field, const TypedGlyph& glyph, const GlyphPlacement& at);

}  // namespace gm::graphics
