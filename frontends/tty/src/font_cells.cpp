#include "tty/font_cells.h"

#include <unordered_map>

#include "platform/cp437.h"
#include "platform/fonts.h"

namespace gm::tty {

namespace {

constexpr int kColumns = 80;
constexpr int kCellPixels = 4;  // pixels across one terminal cell
constexpr int kGlyphPixels = 8;

// The eight row bytes of a glyph (bit 7 the left pixel) as one key.
std::uint64_t glyphKey(const platform::Glyph8x8& g) {
    std::uint64_t key = 0;
    for (std::uint8_t rowBits : g) key = key << 8 | rowBits;
    return key;
}

// Letters, digits and punctuation (21h-7Eh) and the accented letters and signs of 80h-AFh, by
// their glyphs; where two share a glyph the lower code is shown.
const std::unordered_map<std::uint64_t, std::uint8_t>& textGlyphs() {
    static const auto table = [] {
        std::unordered_map<std::uint64_t, std::uint8_t> t;
        auto add = [&](int from, int to) {
            for (int code = from; code <= to; ++code) {
                const auto ch = static_cast<std::uint8_t>(code);
                t.emplace(glyphKey(platform::glyph8x8(ch)), ch);
            }
        };
        add(0x21, 0x7E);
        add(0x80, 0xAF);
        return t;
    }();
    return table;
}

struct Found {
    std::uint8_t code = 0;  // 0: none
    std::uint8_t value = 0;
    int lit = 0;
};

// The glyph the 8 x 8 pixels from x0 on hold in one colour, if any.
Found glyphAt(const std::array<std::array<std::uint8_t, 320>, 8>& pixels, int x0) {
    platform::Glyph8x8 g{};
    std::uint8_t value = 0;
    int lit = 0;
    for (int y = 0; y < kGlyphPixels; ++y) {
        std::uint8_t bits = 0;
        for (int i = 0; i < kGlyphPixels; ++i) {
            const std::uint8_t p =
                pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x0 + i)];
            if (!p) continue;
            if (value && p != value) return {};
            value = p;
            bits = static_cast<std::uint8_t>(bits | 0x80 >> i);
            ++lit;
        }
        g[static_cast<std::size_t>(y)] = bits;
    }
    if (!lit) return {};
    const auto& glyphs = textGlyphs();
    auto it = glyphs.find(glyphKey(g));
    if (it == glyphs.end()) return {};
    return {it->second, value, lit};
}

}  // namespace

std::array<FontCharacter, 80> fontCharactersInRow(const platform::Video& v, int row) {
    std::array<FontCharacter, kColumns> out{};
    std::array<std::array<std::uint8_t, 320>, 8> pixels{};
    bool any = false;
    for (int y = 0; y < kGlyphPixels; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t p = v.pixel(x, row * kGlyphPixels + y);
            pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = p;
            any = any || p;
        }
    if (!any) return out;

    // A glyph may start at any terminal cell but the last; of the ways to take glyphs without
    // overlap, the one that covers the most lit pixels (best[c]: from cell c on).
    std::array<Found, kColumns> found{};
    for (int c = 0; c + 1 < kColumns; ++c)
        found[static_cast<std::size_t>(c)] = glyphAt(pixels, c * kCellPixels);
    std::array<int, kColumns + 2> best{};
    std::array<bool, kColumns> take{};
    for (int c = kColumns - 1; c >= 0; --c) {
        const auto i = static_cast<std::size_t>(c);
        best[i] = best[i + 1];
        if (found[i].code && found[i].lit + best[i + 2] > best[i]) {
            best[i] = found[i].lit + best[i + 2];
            take[i] = true;
        }
    }
    for (int c = 0; c < kColumns;) {
        const auto i = static_cast<std::size_t>(c);
        if (!take[i]) {
            ++c;
            continue;
        }
        out[i] = FontCharacter{platform::cp437ToUnicode(found[i].code), found[i].value};
        c += 2;
    }
    return out;
}

}  // namespace gm::tty
