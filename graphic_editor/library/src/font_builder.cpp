#include <algorithm>
#include <bit>
#include <map>

#include "graphic_library/bitmap_font.h"
#include "graphic_library/font_file.h"

namespace gm::graphics::library {

namespace {

constexpr std::uint8_t GAP_CODE = 0x9B;
constexpr std::uint8_t FIRST_BOLD_DIGIT = 0x10;

using Record = std::vector<std::uint8_t>;

const BitmapGlyph* glyphFor(const BitmapFont& font, int code) {
    if (code >= FIRST_BOLD_DIGIT && code < FIRST_BOLD_DIGIT + 10)
        code = '0' + code - FIRST_BOLD_DIGIT;
    if (code < 0x20 || code == GAP_CODE) return nullptr;
    return font.byCode[static_cast<std::size_t>(code)]
               ? &*font.byCode[static_cast<std::size_t>(code)]
               : nullptr;
}

// The rows, top first, that hold ink in any glyph taken.
std::pair<int, int> inkRows(const BitmapFont& font) {
    int top = font.height, bottom = -1;
    for (int code = 0; code < 256; ++code) {
        const BitmapGlyph* g = glyphFor(font, code);
        if (!g) continue;
        for (int r = 0; r < static_cast<int>(g->rows.size()); ++r)
            if (g->rows[static_cast<std::size_t>(r)])
                top = std::min(top, r), bottom = std::max(bottom, r);
    }
    return {top, bottom};
}

std::string recordFor(const BitmapGlyph& g, int top, int height, Record& out) {
    std::uint32_t ink = 0;
    for (std::uint32_t row : g.rows) ink |= row;
    int first = 0, last = -1;
    if (ink) {
        first = std::countr_zero(ink);
        last = 31 - std::countl_zero(ink);
    } else {
        last = std::max(1, g.width / 2) - 1;  // a blank glyph (a space) keeps half its cell
    }
    const int width = last - first + 1;
    if (width > MAX_GLYPH_WIDTH)
        return "a glyph " + std::to_string(width) + " dots wide (at most 16)";
    out.assign(1, static_cast<std::uint8_t>(width));
    for (int x = first; x <= last; ++x) {
        std::uint16_t col = 0;
        for (int r = 0; r < height; ++r) {
            const std::size_t row = static_cast<std::size_t>(top + r);
            if (row < g.rows.size() && (g.rows[row] >> x & 1))
                col |= static_cast<std::uint16_t>(1u << r);
        }
        out.push_back(static_cast<std::uint8_t>(col & 0xFF));
        if (height > 8) out.push_back(static_cast<std::uint8_t>(col >> 8));
    }
    return {};
}

// Lays out the offsets and the distinct records of `records` (one per code); empty when the
// bytes exceed the font buffer.
std::vector<std::uint8_t> layOut(int height, const std::array<Record, 256>& records) {
    std::vector<std::uint8_t> file(FONT_TABLE_END, 0);
    file[0] = static_cast<std::uint8_t>(height);
    std::map<Record, std::size_t> placed;
    for (int code = 0; code < 256; ++code) {
        auto [it, fresh] = placed.emplace(records[static_cast<std::size_t>(code)], file.size());
        if (fresh) file.insert(file.end(), it->first.begin(), it->first.end());
        if (file.size() > FONT_BUFFER_SIZE) return {};
        file[1 + 2 * code] = static_cast<std::uint8_t>(it->second & 0xFF);
        file[2 + 2 * code] = static_cast<std::uint8_t>(it->second >> 8);
    }
    return file;
}

}  // namespace

std::variant<std::vector<std::uint8_t>, std::string> buildFontFile(const BitmapFont& font) {
    const auto [top, bottom] = inkRows(font);
    if (bottom < 0) return std::string("the font has no glyph with ink in 20h-FFh");
    const int height = bottom - top + 1;
    if (height > MAX_FONT_HEIGHT)
        return "the font is " + std::to_string(height) + " dots high (at most 16)";

    // One blank column: the gap, and every code the font has no glyph for.
    const Record blank = height > 8 ? Record{1, 0, 0} : Record{1, 0};
    std::array<Record, 256> records;
    for (int code = 0; code < 256; ++code) {
        Record& r = records[static_cast<std::size_t>(code)];
        r = blank;
        if (const BitmapGlyph* g = glyphFor(font, code)) {
            // A glyph too wide for the table: an error in the standard set, left out of the
            // unique set.
            if (std::string e = recordFor(*g, top, height, r); !e.empty()) {
                if (code < 0x80) return e;
                r = blank;
            }
        }
    }
    // Give up unique glyphs from FFh down until the table fits the font buffer.
    for (int drop = 0xFF;; --drop) {
        std::vector<std::uint8_t> file = layOut(height, records);
        if (!file.empty()) return file;
        if (drop < 0x80)
            return std::string("the font's glyphs 20h-7Fh exceed the 4,880-byte font buffer");
        if (drop == GAP_CODE) continue;
        records[static_cast<std::size_t>(drop)] = blank;
    }
}

}  // namespace gm::graphics::library
