/*
 * Looks up character shapes in two tables of 256 glyphs, 16 or 8 bytes each; an 8-bit character
 * code cannot index past them.
 */
#include "platform/fonts.h"

namespace gm::platform {
namespace generated {
extern const std::array<std::array<std::uint8_t, 16>, 256> kFont8x16;
extern const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8;
}  // namespace generated

const Glyph8x16& glyph8x16(std::uint8_t ch) {
    return generated::kFont8x16[ch];
}
const Glyph8x8& glyph8x8(std::uint8_t ch) {
    return generated::kFont8x8[ch];
}

}  // namespace gm::platform
