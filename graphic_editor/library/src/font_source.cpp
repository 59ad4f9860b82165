/*
 * Turns font bytes of several formats into the .FNT form. The input is unpacked if it is gzip,
 * then tried as PSF, as BDF and last as a .FNT. The bitmap formats are read into a BitmapFont and
 * rebuilt by buildFontFile, while a .FNT is only checked. An error at a step comes back as text in
 * place of the font.
 */
#include "graphic_library/font_source.h"

#include <optional>

#include "graphic_library/bitmap_font.h"
#include "graphic_library/font_file.h"
#include "host/gzip_data.h"

namespace gm::graphics::library {

namespace {

std::string fontFaultText(FontFault f) {
    switch (f) {
        case FontFault::None: return {};
        case FontFault::Short: return "shorter than a font's height and 256 offsets";
        case FontFault::Height: return "font height not 1-16";
        case FontFault::Offset: return "a glyph offset outside the font";
        case FontFault::Glyph:
            return "a glyph record running past the font or wider than 16 columns";
    }
    return "damaged";
}

}  // namespace

std::variant<std::vector<std::uint8_t>, std::string> gunzipIfNeeded(
    std::span<const std::uint8_t> bytes) {
    if (!platform::isGzip(bytes)) return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    // The limit applies to the unpacked size, so a small packed file cannot grow past what a plain
    // one may hold.
    return platform::inflateGzip(bytes, MAX_FONT_SOURCE);
}

std::variant<ConvertedFont, std::string> convertFont(std::span<const std::uint8_t> raw) {
    auto inflated = gunzipIfNeeded(raw);
    if (auto* e = std::get_if<std::string>(&inflated)) return *e;
    // This refers into inflated, which must therefore stay alive and unchanged until the end of
    // the conversion.
    const std::vector<std::uint8_t>& bytes = std::get<std::vector<std::uint8_t>>(inflated);

    ConvertedFont out;
    BitmapRead bitmap;
    if (looksLikePsf(bytes)) {
        out.kind = FontKind::Psf;
        bitmap = readPsf(bytes);
    } else if (looksLikeBdf(bytes)) {
        out.kind = FontKind::Bdf;
        bitmap = readBdf(bytes);
    } else {
        // Neither bitmap format was recognised, so the full .FNT check decides, and its fault goes
        // into the error text.
        std::optional<LoadedFont> font;
        if (FontFault f = LoadedFont::read(bytes, font); f != FontFault::None)
            return "not a PSF, BDF or .FNT font (" + fontFaultText(f) + ")";
        // These are the bytes read kept, so input longer than the font buffer comes out cut to
        // that size.
        const auto kept = font->bytes();
        out.fnt.assign(kept.begin(), kept.end());
        return out;
    }
    // Both bitmap branches meet here: a reader's error ends the conversion before bitmap is used
    // as a font.
    if (auto* e = std::get_if<std::string>(&bitmap)) return *e;
    auto built = buildFontFile(std::get<BitmapFont>(bitmap));
    if (auto* e = std::get_if<std::string>(&built)) return *e;
    out.fnt = std::move(std::get<std::vector<std::uint8_t>>(built));
    return out;
}

}  // namespace gm::graphics::library
