#pragma once
// Any font file the station takes: a .FNT as it is, or a PSF or BDF font (gzipped or not)
// converted into .FNT bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace gm::graphics::library {

// Most bytes read from a font file other than a .FNT, and most a gzipped one may inflate to.
inline constexpr std::size_t MAX_FONT_SOURCE = 4u << 20;

enum class FontKind { Fnt, Psf, Bdf };

// Inflates gzip data (a file starting 1Fh 8Bh) of at most MAX_FONT_SOURCE bytes; other bytes are
// returned as they are. An error text for damaged or oversized gzip data.
std::variant<std::vector<std::uint8_t>, std::string> gunzipIfNeeded(
    std::span<const std::uint8_t> bytes);

// The .FNT bytes of a font file's contents, by what the contents are (not the name): gzip is
// inflated, PSF and BDF converted, anything else taken as a .FNT and checked. An error text for
// people when it is none of them or damaged.
struct ConvertedFont {
    FontKind kind = FontKind::Fnt;
    std::vector<std::uint8_t> fnt;
};
std::variant<ConvertedFont, std::string> convertFont(std::span<const std::uint8_t> bytes);

}  // namespace gm::graphics::library
