#pragma once
// CP437 glyph bitmaps, generated at build time from the installed console fonts: 8x16 for text
// mode and 8x8 for the graphics-mode text services. Bit 7 of a row byte is the leftmost pixel.

#include <array>
#include <cstdint>

namespace gm::platform {

using Glyph8x16 = std::array<std::uint8_t, 16>;
using Glyph8x8 = std::array<std::uint8_t, 8>;

const Glyph8x16& glyph8x16(std::uint8_t ch);
const Glyph8x8& glyph8x8(std::uint8_t ch);

}  // namespace gm::platform
