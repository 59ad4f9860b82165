// PSF console fonts (console-data's, read where it installed them) and a BDF font of our own,
// converted into the .FNT glyph table.

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "graphic_library/bitmap_font.h"
#include "graphic_library/font_file.h"
#include "graphic_library/font_source.h"
#include "platform/fonts.h"

namespace gm::graphics::library {
namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::string kConsoleFonts = GM_CONSOLE_FONTS;
const std::string kFixture =
    std::string(GM_SOURCE_DIR) + "/tests/graphic_library/fixtures/tiny.bdf";

// Converts and reads back in one step, checking the recognised kind on the way. It returns a
// value, so the fatal ASSERT macros cannot be used here: a refused conversion first records its
// reason, then std::get throws and ends the test.
LoadedFont converted(const std::vector<std::uint8_t>& bytes, FontKind kind) {
    auto c = convertFont(bytes);
    if (auto* e = std::get_if<std::string>(&c)) ADD_FAILURE() << *e;
    EXPECT_EQ(std::get<ConvertedFont>(c).kind, kind);
    std::optional<LoadedFont> font;
    EXPECT_EQ(LoadedFont::read(std::get<ConvertedFont>(c).fnt, font), FontFault::None);
    return *font;
}

// Columns of an 8-wide, 16-high console glyph (bit 7 of a row the leftmost dot), trimmed to ink.
std::vector<std::uint16_t> consoleColumns(const platform::Glyph8x16& rows) {
    std::vector<std::uint16_t> cols;
    for (int x = 0; x < 8; ++x) {
        std::uint16_t col = 0;
        // Turns rows into columns: the top row becomes bit 0 and row 15 bit 15, the order in which
        // LoadedFont::column is compared. A glyph with just its top left dot lit, 80h in row 0,
        // gives column 0 the value 1.
        for (int r = 0; r < 16; ++r)
            if (rows[static_cast<std::size_t>(r)] & (0x80 >> x))
                col |= static_cast<std::uint16_t>(1 << r);
        cols.push_back(col);
    }
    while (!cols.empty() && cols.back() == 0) cols.pop_back();
    while (!cols.empty() && cols.front() == 0) cols.erase(cols.begin());
    return cols;
}

// Reads a glyph back as one value a column, so that whole glyphs compare at once, width included.
std::vector<std::uint16_t> fontColumns(const LoadedFont& font, std::uint8_t code) {
    std::vector<std::uint16_t> cols;
    for (int i = 0; i < font.width(code); ++i) cols.push_back(font.column(code, i));
    return cols;
}

TEST(FontConversion, AConsoleFontGzippedOrNotGivesItsGlyphsTrimmedToTheirInk) {
    const std::vector<std::uint8_t> gz = readFile(kConsoleFonts + "/default8x16.psf.gz");
    ASSERT_FALSE(gz.empty()) << "console-data's default8x16.psf.gz";
    const auto raw = gunzipIfNeeded(gz);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(raw));
    // Makes sure the installed file really was compressed; otherwise the two conversions below
    // would take the same path and prove nothing about unzipping.
    ASSERT_NE(std::get<std::vector<std::uint8_t>>(raw), gz);

    const LoadedFont font = converted(gz, FontKind::Psf);
    const LoadedFont same = converted(std::get<std::vector<std::uint8_t>>(raw), FontKind::Psf);
    EXPECT_TRUE(std::ranges::equal(font.bytes(), same.bytes()));
    ASSERT_EQ(font.height(), 16);  // the block glyphs fill the whole cell
    EXPECT_LE(font.bytes().size(), FONT_BUFFER_SIZE);

    // The station's own text-mode font is made from the same file by its own reader.
    for (int code = 0x21; code <= 0xFF; ++code) {
        // 9Bh is left out because the converted font uses that code for the gap between
        // characters, whatever the console font draws there; it is checked on its own below.
        if (code == 0x7F || code == 0x9B) continue;
        std::vector<std::uint16_t> want =
            consoleColumns(platform::glyph8x16(static_cast<std::uint8_t>(code)));
        // consoleColumns trims a blank glyph to nothing, while the converted font gives it width:
        // half of 8 dots, so four dark columns.
        if (want.empty()) want.assign(4, 0);  // a blank glyph keeps half its cell
        EXPECT_EQ(fontColumns(font, static_cast<std::uint8_t>(code)), want) << std::hex << code;
    }
    EXPECT_EQ(font.width(' '), 4) << "a blank glyph keeps half its cell";
    EXPECT_EQ(fontColumns(font, 0x9B), std::vector<std::uint16_t>{0})
        << "the gap between characters";
    // The bold digits sit 20h below the plain ones, so 13h must equal '3' at 33h. Other low codes,
    // such as 01h, hold a single dark column.
    EXPECT_EQ(fontColumns(font, 0x13), fontColumns(font, '3')) << "bold digits are the digits";
    EXPECT_EQ(fontColumns(font, 0x01), std::vector<std::uint16_t>{0});
}

TEST(FontConversion, ConsoleFontsOfOtherSizesConvert) {
    struct Case {
        const char* file;
        int height;  // after the rows blank in every glyph are dropped
    };
    // The height is checked as an upper limit, since dropping blank rows may leave less than the
    // cell height in the file's name. The width of 'W' and the difference between 'A' and 'B' show
    // that real glyphs came through and not the one-column filler.
    for (const Case& c :
         {Case{"lat1-08.psf.gz", 8}, Case{"alt-8x14.psf.gz", 14}, Case{"lat1-16.psf.gz", 16},
          Case{"lat1-12.psf.gz", 12} /* PSF version 2 */}) {
        const std::vector<std::uint8_t> bytes = readFile(kConsoleFonts + "/" + c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        const LoadedFont font = converted(bytes, FontKind::Psf);
        EXPECT_LE(font.height(), c.height) << c.file;
        EXPECT_GT(font.width('W'), 3) << c.file;
        EXPECT_NE(fontColumns(font, 'A'), fontColumns(font, 'B')) << c.file;
    }
}

TEST(FontConversion, ABdfFontOfOurOwn) {
    const LoadedFont font = converted(readFile(kFixture), FontKind::Bdf);
    ASSERT_EQ(font.height(), 9) << "7 dots of ascent, 2 of descent: two bytes a column";
    // Bit 0 is the top row. 7Eh lights rows 1 to 6, the legs of the letter; 09h lights rows 0 and
    // 3, its top and crossbar.
    EXPECT_EQ(fontColumns(font, 'A'), (std::vector<std::uint16_t>{0x7E, 0x09, 0x09, 0x09, 0x7E}));
    // "g" sits on the baseline with its tail in rows 8 and 9.
    EXPECT_EQ(fontColumns(font, 'g'), (std::vector<std::uint16_t>{0x130, 0x148, 0x148, 0x0F8}));
    EXPECT_EQ(font.width(' '), 3);
    EXPECT_EQ(fontColumns(font, 0x11), fontColumns(font, '1'));
    EXPECT_EQ(font.width(0x82), 4) << "e acute by code page 437";
    EXPECT_EQ(fontColumns(font, 0x9B), std::vector<std::uint16_t>{0})
        << "the cent sign does not replace the gap";
    EXPECT_EQ(fontColumns(font, 0x01), std::vector<std::uint16_t>{0})
        << "below 20h only the bold digits";
    EXPECT_EQ(fontColumns(font, 'B'), std::vector<std::uint16_t>{0}) << "a code the font lacks";
}

TEST(FontConversion, FontsThatCannotBeUsedGiveAReason) {
    // The pointer from the first read stays valid because that temporary lives to the end of the
    // whole declaration. The second read supplies the length.
    const std::string bdf(reinterpret_cast<const char*>(readFile(kFixture).data()),
                          readFile(kFixture).size());
    // Replaces the first match in a copy, so the cases do not affect each other. The text must
    // occur in the fixture: otherwise find gives npos and replace throws.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string s = bdf;
        s.replace(s.find(from), from.size(), to);
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(bdf.begin(), bdf.begin() + static_cast<long>(size));
    };
    // "A" raised 13 dots above the baseline, "g" 2 below it: 22 rows of ink.
    std::string tallText = bdf;
    // The counts 13, 24 and 11 are the lengths of the texts searched for and must change with
    // them. The box grows together with the glyph, so that the height is what gets refused and not
    // a glyph outside its box: rows from 2 below the baseline to 20 above it make 22.
    tallText.replace(tallText.find("FONT_ASCENT 7"), 13, "FONT_ASCENT 20");
    tallText.replace(tallText.find("FONTBOUNDINGBOX 6 9 0 -2"), 24, "FONTBOUNDINGBOX 6 22 0 -2");
    tallText.replace(tallText.find("BBX 5 7 0 0"), 11, "BBX 5 7 0 13");
    const std::vector<std::uint8_t> tall(tallText.begin(), tallText.end());
    std::vector<std::uint8_t> gz = readFile(kConsoleFonts + "/lat1-16.psf.gz");
    // Half the file keeps the gzip header, so it is still taken for gzip and fails while being
    // unpacked.
    gz.resize(gz.size() / 2);
    std::vector<std::uint8_t> psf = std::get<std::vector<std::uint8_t>>(
        gunzipIfNeeded(readFile(kConsoleFonts + "/lat1-16.psf.gz")));
    // Cut after unpacking, so the PSF header is whole and the glyph data falls short.
    psf.resize(psf.size() / 2);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // Each case breaks one thing in an otherwise good font. For instance, a glyph 5 dots wide
    // moved to offset 3 reaches 8 dots across a box of 6, and the file cut inside "g" keeps the
    // three glyphs before it.
    const Case cases[] = {
        {"a tall font", tall, "22 dots high (at most 16)"},
        {"a bad row", edited("\n88\nF8", "\nzz\nF8"), "not hexadecimal"},
        {"a short row", edited("\n88\nF8", "\n8\nF8"),
         "bitmap row of glyph 'A' shorter than its 5 dots: '8'"},
        {"a row missing", edited("\n88\nF8", "\nF8"), "glyph 'A' has 6 of its 7 bitmap rows"},
        {"a glyph beyond the font's box", edited("BBX 5 7 0 0", "BBX 5 7 3 0"),
         "BBX of glyph 'A' outside the FONTBOUNDINGBOX"},
        {"a file cut short", cut(bdf.find("STARTCHAR g") + 20),
         "cut short (no ENDFONT): 3 whole glyphs of the 8 CHARS declares"},
        {"more glyphs declared", edited("CHARS 8", "CHARS 9"),
         "holds 8 glyphs where CHARS declares 9"},
        {"no box", edited("FONTBOUNDINGBOX 6 9 0 -2", "COMMENT"), "FONTBOUNDINGBOX"},
        {"a cut gzip", gz, "damaged gzip"},
        {"a cut PSF", psf, "cut short"},
        {"neither", std::vector<std::uint8_t>(600, 'x'), "not a PSF, BDF or .FNT font"},
    };
    for (const Case& c : cases) {
        auto r = convertFont(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.what;
        // The expected text need only occur somewhere in the reason, so wording around it may
        // change.
        EXPECT_NE(std::get<std::string>(r).find(c.says), std::string::npos)
            << c.what << ": " << std::get<std::string>(r);
    }
}

TEST(FontConversion, AWideFontGivesUpItsUniqueSetFromTheTopToFit) {
    BitmapFont font;
    font.height = 16;
    // 224 glyphs of 16 columns, at two bytes a column, need 7168 bytes for their columns alone,
    // more than a font file can hold. Some glyphs therefore have to go.
    for (int code = 0x20; code < 0x100; ++code) {
        BitmapGlyph g{16, std::vector<std::uint32_t>(16)};
        // Each code gets a different pattern. The values mixed in stay below 200h, so the upper
        // dots are lit in every row, and the lowest dot is lit in every other row: ink reaches
        // both sides and no trimming can narrow the glyph.
        for (int r = 0; r < 16; ++r)
            g.rows[static_cast<std::size_t>(r)] = 0xFFFFu ^ static_cast<std::uint32_t>(code + r);
        font.byCode[static_cast<std::size_t>(code)] = g;
    }
    auto built = buildFontFile(font);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
    std::optional<LoadedFont> loaded;
    ASSERT_EQ(LoadedFont::read(std::get<std::vector<std::uint8_t>>(built), loaded),
              FontFault::None);
    EXPECT_EQ(loaded->width(0x7E), 16);
    EXPECT_EQ(loaded->width(0x80), 16) << "the first unique glyphs are kept";
    // A width of 1 is the single dark column that stands for a code without a glyph.
    EXPECT_EQ(loaded->width(0xFF), 1) << "the last are given up";

    // A glyph wider than 16 dots: left out of the unique set, refused in the standard set.
    font.byCode[0x81] = BitmapGlyph{20, std::vector<std::uint32_t>(16, 0xFFFFFu)};
    built = buildFontFile(font);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
    ASSERT_EQ(LoadedFont::read(std::get<std::vector<std::uint8_t>>(built), loaded),
              FontFault::None);
    EXPECT_EQ(loaded->width(0x81), 1);
    // The same glyph that was dropped at 81h now stands at a standard code. There it makes the
    // whole build fail with a reason, since a font without its 'A' would not do.
    font.byCode['A'] = font.byCode[0x81];
    built = buildFontFile(font);
    ASSERT_TRUE(std::holds_alternative<std::string>(built));
    EXPECT_EQ(std::get<std::string>(built), "a glyph 20 dots wide (at most 16)");
}

}  // namespace
}  // namespace gm::graphics::library
