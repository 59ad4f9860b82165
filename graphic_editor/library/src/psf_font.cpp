/*
 * Reads a PSF console font, version 1 or 2, into a BitmapFont indexed by code page 437 codes.
 * readPsf reduces either header to one Layout and checks it against the file size; glyphAt relies
 * on those checks and does none of its own. The glyphs then go in by their position or, when the
 * font has a Unicode table, through readTable1 or readTable2, which hand each character to place.
 */
#include <cstring>

#include "graphic_library/bitmap_font.h"
#include "platform/cp437.h"

namespace gm::graphics::library {

namespace {

constexpr std::uint8_t PSF1_MAGIC[2] = {0x36, 0x04};
constexpr std::uint8_t PSF2_MAGIC[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t PSF1_MODE512 = 0x01, PSF1_MODEHASTAB = 0x02, PSF1_MODESEQ = 0x04;
constexpr std::uint32_t PSF2_HAS_UNICODE_TABLE = 0x01;
constexpr std::uint32_t MAX_GLYPHS = 65536;

// The caller makes sure that four bytes exist at `at`. The top byte is widened to unsigned before
// its shift, as a value of 80h or more would reach the sign bit of an int.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// What both header versions come down to; `charSize` is the bytes of one glyph, `glyphsAt` the
// offset of the first.
struct Layout {
    std::size_t glyphsAt = 0;
    std::uint32_t count = 0, charSize = 0, height = 0, width = 0;
    bool table = false;
    bool utf8Table = false;
};

BitmapGlyph glyphAt(std::span<const std::uint8_t> b, const Layout& l, std::uint32_t index) {
    BitmapGlyph g;
    g.width = static_cast<int>(l.width);
    // Rows are padded to whole bytes: a 12-dot row takes (12 + 7) / 8 = 2.
    const std::size_t rowBytes = (l.width + 7) / 8;
    const std::size_t at = l.glyphsAt + static_cast<std::size_t>(index) * l.charSize;
    for (std::uint32_t r = 0; r < l.height; ++r) {
        std::uint32_t row = 0;
        for (std::uint32_t x = 0; x < l.width; ++x) {
            const std::uint8_t byte = b[at + r * rowBytes + x / 8];
            // The bit order is turned round: the file has the leftmost dot in the top bit, the row
            // has it in bit 0. A byte C0h, the two left dots, becomes 3.
            if (byte & (0x80 >> (x % 8))) row |= 1u << x;
        }
        g.rows.push_back(row);
    }
    return g;
}

// The first glyph to claim a code keeps it, so a later glyph listing the same character changes
// nothing. Characters without a CP437 code are dropped.
void place(BitmapFont& font, char32_t c, const BitmapGlyph& g) {
    if (auto code = platform::unicodeToCp437(c); code && !font.byCode[*code])
        font.byCode[*code] = g;
}

// PSF1: per glyph little-endian 16-bit code points up to FFFFh; FFFEh starts sequences, skipped.
void readTable1(std::span<const std::uint8_t> b, const Layout& l, std::size_t at,
                BitmapFont& font) {
    // A table that ends early is no error: the remaining glyphs just get no code.
    for (std::uint32_t i = 0; i < l.count && at + 1 < b.size(); ++i) {
        const BitmapGlyph g = glyphAt(b, l, i);
        // Starts afresh for each glyph, since FFFFh also ends the sequences of the glyph before.
        bool sequences = false;
        while (at + 1 < b.size()) {
            const std::uint16_t u = static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
            at += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE)
                sequences = true;
            else if (!sequences)
                place(font, u, g);
        }
    }
}

// PSF2: per glyph UTF-8 characters up to FFh; FEh starts sequences, skipped.
void readTable2(std::span<const std::uint8_t> b, const Layout& l, std::size_t at,
                BitmapFont& font) {
    const std::string_view text(reinterpret_cast<const char*>(b.data()), b.size());
    for (std::uint32_t i = 0; i < l.count && at < b.size(); ++i) {
        const BitmapGlyph g = glyphAt(b, l, i);
        bool sequences = false;
        while (at < b.size()) {
            // FEh and FFh never occur in UTF-8, so they can be tested before decoding.
            const std::uint8_t c = b[at];
            if (c == 0xFF) {
                ++at;
                break;
            }
            if (c == 0xFE) {
                sequences = true;
                ++at;
                continue;
            }
            // Characters inside sequences are decoded too, because decodeUtf8 is what moves `at`
            // past them; only their placing is left out.
            std::optional<char32_t> u = platform::decodeUtf8(text, at);
            if (u && !sequences) place(font, *u, g);
        }
    }
}

}  // namespace

// Looks at the magic bytes alone, so a file cut off within its header passes here and is refused
// by readPsf.
bool looksLikePsf(std::span<const std::uint8_t> b) {
    return (b.size() >= 2 && std::memcmp(b.data(), PSF1_MAGIC, 2) == 0) ||
           (b.size() >= 4 && std::memcmp(b.data(), PSF2_MAGIC, 4) == 0);
}

BitmapRead readPsf(std::span<const std::uint8_t> b) {
    Layout l;
    if (b.size() >= 4 && std::memcmp(b.data(), PSF1_MAGIC, 2) == 0) {
        l.glyphsAt = 4;
        l.count = (b[2] & PSF1_MODE512) ? 512 : 256;
        l.charSize = l.height = b[3];
        l.width = 8;
        l.table = (b[2] & (PSF1_MODEHASTAB | PSF1_MODESEQ)) != 0;
    } else if (b.size() >= 32 && std::memcmp(b.data(), PSF2_MAGIC, 4) == 0) {
        l.glyphsAt = le32(b, 8);
        l.table = (le32(b, 12) & PSF2_HAS_UNICODE_TABLE) != 0;
        l.utf8Table = true;
        l.count = le32(b, 16);
        l.charSize = le32(b, 20);
        l.height = le32(b, 24);
        l.width = le32(b, 28);
        // A header longer than 32 bytes is accepted. The upper bound also keeps the subtraction in
        // the length check below from wrapping round.
        if (l.glyphsAt < 32 || l.glyphsAt > b.size())
            return std::string("PSF header size out of range");
    } else {
        return std::string("not a PSF font");
    }
    if (l.height < 1 || l.height > MAX_CELL || l.width < 1 || l.width > MAX_CELL)
        return "PSF cell of " + std::to_string(l.width) + "x" + std::to_string(l.height) +
               " dots (at most 32x32)";
    if (l.count < 1 || l.count > MAX_GLYPHS) return std::string("PSF glyph count out of range");
    // The stored size must agree with the cell, as glyphAt steps by `charSize` between glyphs but
    // by whole row bytes within one. A 12x24 cell needs 24 * 2 = 48.
    if (l.charSize != l.height * ((l.width + 7) / 8))
        return std::string("PSF glyph size does not match its cell");
    const std::size_t glyphBytes = static_cast<std::size_t>(l.count) * l.charSize;
    if (b.size() - l.glyphsAt < glyphBytes) return std::string("PSF font cut short");

    BitmapFont font;
    font.height = static_cast<int>(l.height);
    const std::size_t tableAt = l.glyphsAt + glyphBytes;
    if (!l.table) {
        // With no table the glyph's position is its code, so glyphs from 256 on have none and are
        // left out.
        for (std::uint32_t i = 0; i < l.count && i < 256; ++i) font.byCode[i] = glyphAt(b, l, i);
    } else if (l.utf8Table) {
        readTable2(b, l, tableAt, font);
    } else {
        readTable1(b, l, tableAt, font);
    }
    return font;
}

}  // namespace gm::graphics::library
