#pragma once
// The sign's character generator (GlyphTable): a read-only table of 1,904 bytes.
//
// Bytes 0-511 hold 256 little-endian 16-bit offsets, one per character code 00h-FFh, each the
// position of the code's glyph record from the start of the table. A glyph record is a width
// byte W (1 to 9) and W column bytes, left column first; in a column byte bit 0 is the top dot
// and bit 6 the seventh, bit 7 is never set. Codes 00h-7Fh are the standard set, 80h-FFh the
// unique set.

#include <cstddef>
#include <cstdint>
#include <span>

namespace gm::data {

inline constexpr size_t GLYPH_TABLE_SIZE = 1904;

// The whole table, built once on first use; valid for the rest of the program.
std::span<const uint8_t> glyphTableBytes();

// The column bytes of the glyph record of a character code (a view into the table).
std::span<const uint8_t> glyphColumns(uint8_t code);

}  // namespace gm::data
