#pragma once
// The drawings of the sign's character set and how codes share them. The glyph table is
// assembled from these in glyph_table.cpp.

#include <cstdint>
#include <span>
#include <string_view>

namespace gm::data {

// Drawings of consecutive character codes, the first one at firstCode (layout of
// readDotSheet). A drawing 7 rows high is the glyph as lit on the sign; a drawing 5 rows high
// is the dark strokes of a boxed inverse glyph, which gets a lit frame of one dot all round.
struct GlyphSheet {
    uint8_t firstCode;
    std::string_view dots;
};

// A code shown with another code's glyph record.
struct SharedGlyph {
    uint8_t code;
    uint8_t owner;
};

std::span<const GlyphSheet> standardGlyphSheets();  // codes 00h-7Fh
std::span<const GlyphSheet> uniqueGlyphSheets();    // codes 80h-FFh
std::span<const SharedGlyph> sharedGlyphs();
// Codes without a glyph of their own: they all point to one blank record of width 1.
std::span<const uint8_t> blankGlyphCodes();

}  // namespace gm::data
