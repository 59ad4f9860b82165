/*
 * Reads the text of a BDF font in one pass and draws its glyphs into cells of a common height,
 * filed by code. The header lines settle the cell's size and baseline, which must be known before
 * the first glyph because its dots are placed relative to them. Lines splits the bytes into words,
 * hexRow turns a bitmap row into the bit order of the cells, and readBdf holds the state across
 * lines. A fault ends the read with a text for people, so a partly read font is not returned.
 */
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "graphic_library/bitmap_font.h"
#include "platform/cp437.h"

namespace gm::graphics::library {

namespace {

// A BDF file as lines of blank-separated words.
class Lines {
  public:
    // Keeps a view of the bytes, not a copy, so they must outlive this object and the words taken
    // from it.
    explicit Lines(std::span<const std::uint8_t> b)
        : text_(reinterpret_cast<const char*>(b.data()), b.size()) {}
    bool next() {
        if (at_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', at_);
        // A last line without a line feed still counts as a line.
        if (end == std::string_view::npos) end = text_.size();
        line_ = text_.substr(at_, end - at_);
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
        at_ = end + 1;
        return true;
    }
    std::string_view keyword() const { return word(0); }
    std::string_view word(int n) const {
        std::size_t p = 0;
        for (int i = 0;; ++i) {
            p = line_.find_first_not_of(" \t", p);
            // A missing word comes back empty, so a blank line matches no keyword and number()
            // fails on an absent value.
            if (p == std::string_view::npos) return {};
            std::size_t e = line_.find_first_of(" \t", p);
            if (e == std::string_view::npos) e = line_.size();
            if (i == n) return line_.substr(p, e - p);
            p = e;
        }
    }
    std::optional<long> number(int n) const {
        const std::string_view w = word(n);
        long v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be a number: "12x" is refused rather than read as 12.
        if (ec != std::errc() || end != w.data() + w.size() || w.empty()) return std::nullopt;
        return v;
    }
    std::string_view line() const { return line_; }

  private:
    std::string_view text_, line_;
    std::size_t at_ = 0;
};

// Hex digits a bitmap row of `width` dots takes: two a byte.
std::size_t rowDigits(long width) {
    // Rows are padded to whole bytes: 8 dots take 2 digits, 9 dots take 4.
    return static_cast<std::size_t>((width + 7) / 8 * 2);
}

// One bitmap row, or nullopt when it is not hexadecimal; the row holds rowDigits(width) digits.
std::optional<std::uint32_t> hexRow(std::string_view w, long width) {
    if (width == 0) return 0u;  // a glyph of no columns: its rows hold no dots
    std::uint64_t bits = 0;
    const std::size_t digits = rowDigits(width);
    if (digits > 16) return std::nullopt;
    // Reads exactly `digits` characters, so the caller must have checked that the word is that
    // long. Further digits in the word are ignored.
    auto [end, ec] = std::from_chars(w.data(), w.data() + digits, bits, 16);
    if (ec != std::errc() || end != w.data() + digits) return std::nullopt;
    std::uint32_t row = 0;
    // The leftmost dot is the highest bit in the file but bit 0 in the cell, so the row is
    // mirrored: at width 5, "C0" has its two top bits set and gives 0x3.
    for (long x = 0; x < width; ++x)
        if (bits & (1ull << (digits * 4 - 1 - static_cast<std::size_t>(x)))) row |= 1u << x;
    return row;
}

struct Cell {
    long width = 0, height = 0, xoff = 0, yoff = 0;
    // -1 means not given; the font's box then supplies the values.
    long ascent = -1, descent = -1;
    bool unicode = true;
};

bool inCell(long v) {
    return v >= 1 && v <= MAX_CELL;
}

// A glyph box inside the font's: FONTBOUNDINGBOX is the union of every glyph's BBX.
bool insideFontBox(const Cell& cell, long w, long h, long x, long y) {
    // A glyph without dots, such as a space, may have its box anywhere.
    if (w == 0 || h == 0) return true;
    return x >= cell.xoff && y >= cell.yoff && x + w <= cell.xoff + cell.width &&
           y + h <= cell.yoff + cell.height;
}

std::string glyphName(std::string_view startChar) {
    return startChar.empty() ? std::string("a glyph") : "glyph '" + std::string(startChar) + "'";
}

}  // namespace

bool looksLikeBdf(std::span<const std::uint8_t> b) {
    constexpr std::string_view kStart = "STARTFONT";
    return b.size() >= kStart.size() &&
           std::string_view(reinterpret_cast<const char*>(b.data()), kStart.size()) == kStart;
}

BitmapRead readBdf(std::span<const std::uint8_t> b) {
    if (!looksLikeBdf(b)) return std::string("not a BDF font");
    Lines in(b);
    Cell cell;
    BitmapFont font;
    bool haveBox = false, ended = false;
    long declared = -1, glyphs = 0;
    while (in.next()) {
        const std::string_view k = in.keyword();
        if (k == "FONTBOUNDINGBOX") {
            auto w = in.number(1), h = in.number(2), x = in.number(3), y = in.number(4);
            if (!w || !h || !x || !y || !inCell(*w) || !inCell(*h))
                return std::string("BDF FONTBOUNDINGBOX missing or beyond 32x32 dots");
            cell.width = *w, cell.height = *h, cell.xoff = *x, cell.yoff = *y;
            haveBox = true;
        } else if (k == "FONT_ASCENT") {
            cell.ascent = in.number(1).value_or(-1);
        } else if (k == "FONT_DESCENT") {
            cell.descent = in.number(1).value_or(-1);
        } else if (k == "CHARSET_REGISTRY") {
            std::string reg(in.word(1));
            std::transform(reg.begin(), reg.end(), reg.begin(), ::toupper);
            // Searched for rather than compared, because the value normally stands in quotes. A
            // font without this line keeps the default, Unicode.
            cell.unicode = reg.find("ISO10646") != std::string::npos ||
                           reg.find("ISO8859") != std::string::npos;
        } else if (k == "ENDFONT") {
            ended = true;
            break;
        } else if (k == "ENDPROPERTIES" || k == "CHARS") {
            if (k == "CHARS") declared = in.number(1).value_or(-1);
            if (!haveBox) return std::string("BDF font without FONTBOUNDINGBOX");
            // Without usable ascent and descent the box gives them: height 16 with offset -4 makes
            // ascent 12 and descent 4. This runs at the end of the properties and again at CHARS,
            // so a font without properties gets its height too.
            if (cell.ascent < 0 || cell.descent < 0 || !inCell(cell.ascent + cell.descent)) {
                cell.ascent = cell.height + cell.yoff;
                cell.descent = -cell.yoff;
            }
            font.height = static_cast<int>(cell.ascent + cell.descent);
            if (!inCell(font.height)) return std::string("BDF cell higher than 32 dots");
        } else if (k == "STARTCHAR") {
            // Height 0 means that no size has been settled yet, and the cell rows below could not
            // be laid out.
            if (font.height == 0) return std::string("BDF glyph before the font's size");
            const std::string name = glyphName(in.word(1));
            long encoding = -1, bw = 0, bh = 0, bx = 0, by = 0;
            bool bitmap = false, closed = false;
            BitmapGlyph g;
            g.width = static_cast<int>(cell.width);
            g.rows.assign(static_cast<std::size_t>(font.height), 0);
            long row = 0;
            while (in.next()) {
                const std::string_view ck = in.keyword();
                if (ck == "ENDCHAR") {
                    closed = true;
                    break;
                }
                // Once the bitmap has begun, a line other than ENDCHAR is taken as a row, whatever
                // its first word.
                if (bitmap) {
                    // Rows beyond the height of the glyph's box are ignored.
                    if (row >= bh) continue;
                    const std::string_view word = in.word(0);
                    if (word.size() < rowDigits(bw))
                        return "BDF bitmap row of " + name + " shorter than its " +
                               std::to_string(bw) + " dots: '" + std::string(word) + "'";
                    auto bits = hexRow(word, bw);
                    if (!bits)
                        return std::string("BDF bitmap row not hexadecimal: ") +
                               std::string(in.line());
                    // Counts cell rows from the top, with the baseline below row ascent - 1. With
                    // ascent 12, a box 7 high at offset 0 fills rows 5 to 11.
                    const long y = cell.ascent - (by + bh) + row++;
                    for (long x = 0; x < bw; ++x) {
                        // Measured from the left edge of the font's box: with the font's offset at
                        // -1, a glyph at offset 0 starts in cell column 1.
                        const long cx = bx - cell.xoff + x;
                        // Dots above or below the cell are dropped, which can happen when ascent
                        // and descent span less than the font's box.
                        if ((*bits >> x & 1) && y >= 0 && y < font.height && cx >= 0 &&
                            cx < MAX_CELL) {
                            g.rows[static_cast<std::size_t>(y)] |= 1u << cx;
                            g.width = std::max<int>(g.width, static_cast<int>(cx + 1));
                        }
                    }
                } else if (ck == "ENCODING") {
                    encoding = in.number(1).value_or(-1);
                } else if (ck == "BBX") {
                    auto w = in.number(1), h = in.number(2), x = in.number(3), y = in.number(4);
                    if (!w || !h || !x || !y || *w < 0 || *w > MAX_CELL || *h < 0 ||
                        *h > MAX_CELL || *x < -MAX_CELL || *x > MAX_CELL || *y < -MAX_CELL ||
                        *y > MAX_CELL)
                        return std::string("BDF BBX missing or beyond 32 dots");
                    bw = *w, bh = *h, bx = *x, by = *y;
                    if (!insideFontBox(cell, bw, bh, bx, by))
                        return "BDF BBX of " + name + " outside the FONTBOUNDINGBOX";
                } else if (ck == "BITMAP") {
                    bitmap = true;
                }
            }
            if (!closed) break;  // cut short: told below
            // Tested after the check for a cut file, so that a glyph broken off by the end of the
            // data is reported as a cut font.
            if (row < bh)
                return "BDF " + name + " has " + std::to_string(row) + " of its " +
                       std::to_string(bh) + " bitmap rows";
            // Counted before the encoding is looked at, because CHARS also counts glyphs that get
            // no code here.
            ++glyphs;
            if (encoding < 0) continue;
            std::optional<std::uint8_t> code;
            if (cell.unicode)
                code = platform::unicodeToCp437(static_cast<char32_t>(encoding));
            else if (encoding < 256)
                code = static_cast<std::uint8_t>(encoding);
            // The first glyph for a code wins; a later one for the same code is counted but not
            // kept.
            if (code && !font.byCode[*code]) font.byCode[*code] = std::move(g);
        }
    }
    // A cut file would load as a font that lacks most of its characters.
    if (!ended)
        return "BDF font cut short (no ENDFONT): " + std::to_string(glyphs) + " whole glyphs" +
               (declared >= 0 ? " of the " + std::to_string(declared) + " CHARS declares" : "");
    // Skipped when CHARS was absent or had no readable number, as `declared` is then -1.
    if (declared >= 0 && glyphs != declared)
        return "BDF font holds " + std::to_string(glyphs) + " glyphs where CHARS declares " +
               std::to_string(declared);
    if (font.height == 0) return std::string("BDF font without glyphs");
    return font;
}

}  // namespace gm::graphics::library
