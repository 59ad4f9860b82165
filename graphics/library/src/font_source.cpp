/*
 * Converts a font file of several formats, gzipped or plain, into the bytes of a .FNT font.
 * convertFont first passes the input through gunzipIfNeeded, then tells the format from the
 * content: PSF and BDF are read into a BitmapFont and rebuilt by buildFontFile, anything else must
 * load as .FNT. Every failure comes back as a text in the string side of the variant.
 */
#include "graphic_library/font_source.h"

#include <zlib.h>

#include <optional>

#include "graphic_library/bitmap_font.h"
#include "graphic_library/font_file.h"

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
    if (bytes.size() < 2 || bytes[0] != 0x1F || bytes[1] != 0x8B)
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::string("cannot start inflating");
    std::vector<std::uint8_t> out(64 * 1024);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        // The buffer doubles when full, from 64 KiB up to the limit. Stopping there leaves `rc` at
        // Z_OK, which the check after the loop reports as too large.
        if (z.total_out == out.size()) {
            if (out.size() >= MAX_FONT_SOURCE) break;
            out.resize(std::min(out.size() * 2, MAX_FONT_SOURCE));
        }
        // Set anew on each pass, because resize may have moved the buffer.
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        rc = inflate(&z, Z_NO_FLUSH);
        // No progress with the input used up means the data was cut short; with input left,
        // another pass is made.
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    const std::size_t produced = z.total_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        if (produced >= MAX_FONT_SOURCE) return std::string("gzip data inflates beyond 4 MiB");
        return std::string("damaged gzip data");
    }
    out.resize(produced);
    return out;
}

std::variant<ConvertedFont, std::string> convertFont(std::span<const std::uint8_t> raw) {
    auto inflated = gunzipIfNeeded(raw);
    if (auto* e = std::get_if<std::string>(&inflated)) return *e;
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
        // .FNT is tried last, and its fault text becomes part of the message for any unrecognised
        // file.
        std::optional<LoadedFont> font;
        if (FontFault f = LoadedFont::read(bytes, font); f != FontFault::None)
            return "not a PSF, BDF or .FNT font (" + fontFaultText(f) + ")";
        const auto kept = font->bytes();
        out.fnt.assign(kept.begin(), kept.end());
        return out;
    }
    // Reader errors of both bitmap formats are handled here, before the font is built.
    if (auto* e = std::get_if<std::string>(&bitmap)) return *e;
    auto built = buildFontFile(std::get<BitmapFont>(bitmap));
    if (auto* e = std::get_if<std::string>(&built)) return *e;
    out.fnt = std::move(std::get<std::vector<std::uint8_t>>(built));
    return out;
}

}  // namespace gm::graphics::library
