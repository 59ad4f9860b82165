/*
 * Checks the bytes of a font once and then serves glyphs from them by character code. The bytes
 * are a height, 256 little-endian offsets and the glyph records, each a width followed by its
 * columns. The accessors do no range checks on offsets or records; they rely on read having tested
 * every code.
 */
#include "graphic_library/font_file.h"

#include <algorithm>

namespace gm::graphics::library {

namespace {

// The entry of code n starts at byte 1 + 2n, after the height: code 41h (65) has its offset in
// bytes 131 and 132.
std::size_t offsetOf(std::span<const std::uint8_t> b, std::uint8_t code) {
    const std::size_t at = 1 + 2u * code;
    return static_cast<std::size_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

FontFault LoadedFont::read(std::span<const std::uint8_t> file, std::optional<LoadedFont>& out) {
    // Bytes past the font buffer are ignored, so a record that reaches beyond the cut is reported
    // as a fault.
    const std::span<const std::uint8_t> b = file.first(std::min(file.size(), FONT_BUFFER_SIZE));
    if (b.size() < FONT_TABLE_END) return FontFault::Short;
    if (b[0] < 1 || b[0] > MAX_FONT_HEIGHT) return FontFault::Height;
    const std::size_t perColumn = b[0] > 8 ? 2 : 1;
    for (int code = 0; code < 256; ++code) {
        const std::size_t at = offsetOf(b, static_cast<std::uint8_t>(code));
        if (at < FONT_TABLE_END || at >= b.size()) return FontFault::Offset;
        const std::size_t w = b[at];
        // A record 8 columns wide in a 16-dot font takes 1 + 8 * 2 = 17 bytes, and may end exactly
        // at the last byte.
        if (w > MAX_GLYPH_WIDTH || at + 1 + w * perColumn > b.size()) return FontFault::Glyph;
    }
    // Only a font that passed all tests reaches out; on a fault out stays as the caller left it.
    out = LoadedFont(std::vector<std::uint8_t>(b.begin(), b.end()));
    return FontFault::None;
}

std::size_t LoadedFont::recordAt(std::uint8_t code) const {
    return offsetOf(bytes_, code);
}

int LoadedFont::width(std::uint8_t code) const {
    return bytes_[recordAt(code)];
}

std::span<const std::uint8_t> LoadedFont::columns(std::uint8_t code) const {
    const std::size_t at = recordAt(code);
    return std::span<const std::uint8_t>(bytes_).subspan(at + 1, bytes_[at] * bytesPerColumn());
}

std::uint16_t LoadedFont::column(std::uint8_t code, int index) const {
    const std::span<const std::uint8_t> c = columns(code);
    if (index < 0 || index >= width(code)) return 0;
    if (bytesPerColumn() == 1) return c[index];
    return static_cast<std::uint16_t>(c[2 * index] | (c[2 * index + 1] << 8));
}

std::vector<std::uint8_t> LoadedFont::glyphTable() const {
    // The table leaves out the height byte, so each offset must drop by one: a record at 513 in
    // the file is at 512 here.
    std::vector<std::uint8_t> table(bytes_.begin() + 1, bytes_.end());
    for (int code = 0; code < 256; ++code) {
        const std::size_t at = recordAt(static_cast<std::uint8_t>(code)) - 1;  // >= 512, as read
        table[2u * code] = static_cast<std::uint8_t>(at & 0xFF);
        table[2u * code + 1] = static_cast<std::uint8_t>(at >> 8);
    }
    return table;
}

}  // namespace gm::graphics::library
