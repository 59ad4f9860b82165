#pragma once
// Bitmap fonts as Linux machines have them (PSF console fonts, BDF), read into cells by code page
// 437 code, and turned into the glyph table of a .FNT font.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace gm::graphics::library {

inline constexpr int MAX_CELL = 32;  // widest and highest cell read from a bitmap font

struct BitmapGlyph {
    int width = 0;                    // cell width, 1-32
    std::vector<std::uint32_t> rows;  // one per cell row, top first; bit x is column x from left
};

struct BitmapFont {
    int height = 0;                                      // cell height, 1-32
    std::array<std::optional<BitmapGlyph>, 256> byCode;  // by code page 437 code
};

// A decoder's verdict: the font, or why the bytes are not one (for people).
using BitmapRead = std::variant<BitmapFont, std::string>;

// PSF version 1 or 2 (uncompressed). With a Unicode table the glyphs go to the CP437 codes of
// the characters they show; without one glyph n is code n.
BitmapRead readPsf(std::span<const std::uint8_t> bytes);
bool looksLikePsf(std::span<const std::uint8_t> bytes);

// BDF 2.1. ENCODING is taken as Unicode for ISO 10646 and ISO 8859-1 fonts (and fonts that name
// no registry), as the code itself for any other registry.
BitmapRead readBdf(std::span<const std::uint8_t> bytes);
bool looksLikeBdf(std::span<const std::uint8_t> bytes);

// The .FNT bytes for `font`: codes 20h-7Fh and, where the font has them, 80h-FFh; each glyph
// trimmed to its ink (a blank glyph keeps half its cell), rows blank in every glyph dropped. 9Bh
// is the one blank column the editor types between characters; 10h-19h (the bold digits) are the
// font's digits; other codes without a glyph get one blank column. When the table would exceed
// the 4,880-byte font buffer the unique set is given up from FFh down; a unique glyph wider than
// 16 dots is left out. An error text when the font is higher than 16 dots once trimmed, has no
// ink, has a glyph in 20h-7Fh wider than 16 dots, or its standard set alone does not fit.
std::variant<std::vector<std::uint8_t>, std::string> buildFontFile(const BitmapFont& font);

}  // namespace gm::graphics::library
