// Font files from outside: any bytes, as they come, gzipped, or behind a PSF header, either give a
// font whose every glyph lies within its bytes (at most 4,880), or an error; none crashes.

#include <zlib.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "graphic_library/font_file.h"
#include "graphic_library/font_source.h"

namespace {

using namespace gm::graphics::library;

// Checks the promises callers rely on for any accepted font; abort makes the fuzzer record the
// input as a failure.
void checkFont(const LoadedFont& font) {
    if (font.bytes().size() > FONT_BUFFER_SIZE || font.height() < 1 ||
        font.height() > MAX_FONT_HEIGHT)
        std::abort();
    for (int code = 0; code < 256; ++code) {
        const auto c = font.columns(static_cast<std::uint8_t>(code));
        // The columns must be a view into the font's own bytes, so both ends are compared with the
        // buffer's.
        if (c.data() < font.bytes().data() ||
            c.data() + c.size() > font.bytes().data() + font.bytes().size())
            std::abort();
        // Up to 8 dots a column is one byte; a value above 0xFF would mean a second byte was read.
        for (int i = 0; i < font.width(static_cast<std::uint8_t>(code)); ++i)
            if (font.height() <= 8 && font.column(static_cast<std::uint8_t>(code), i) > 0xFF)
                std::abort();
    }
}

void convert(std::span<const std::uint8_t> bytes) {
    std::optional<LoadedFont> font;
    if (LoadedFont::read(bytes, font) == FontFault::None) checkFont(*font);
    auto converted = convertFont(bytes);
    if (auto* c = std::get_if<ConvertedFont>(&converted)) {
        std::optional<LoadedFont> back;
        // A conversion that succeeds must produce a file that the loader accepts and that fits the
        // font buffer.
        if (LoadedFont::read(c->fnt, back) != FontFault::None || c->fnt.size() > FONT_BUFFER_SIZE)
            std::abort();
        checkFont(*back);
    }
}

std::vector<std::uint8_t> gzipped(std::span<const std::uint8_t> bytes) {
    // compressBound allows for the zlib wrapper; the extra 32 bytes cover the longer gzip one, so
    // a single deflate call can finish.
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(bytes.size())) + 32);
    z_stream z{};
    // Adding 16 to MAX_WBITS asks zlib for a gzip header and trailer.
    deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    convert(bytes);
    convert(gzipped(bytes));
    // Random bytes rarely begin with the PSF magic, so it is supplied. Heights run from 1 to 20,
    // which includes some above the 16 a font may have.
    if (size >= 2) {  // behind a PSF 1 header: mode and height from the first two bytes
        std::vector<std::uint8_t> psf1{0x36, 0x04, static_cast<std::uint8_t>(data[0] & 0x07),
                                       static_cast<std::uint8_t>(1 + data[1] % 20)};
        psf1.insert(psf1.end(), bytes.begin() + 2, bytes.end());
        // Pads to 256 full glyphs, 4 + 256 * 16 = 4,100 bytes at height 16, and never shortens the
        // input.
        psf1.resize(std::max<std::size_t>(psf1.size(), 4 + 256u * psf1[3]), 0x18);
        convert(psf1);
    }
    return 0;
}
