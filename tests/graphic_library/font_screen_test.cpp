// SPECIAL USER FONT INPUT SELECTION driven by keys on a virtual station: its texts, the list of
// .FNT files and bitmap fonts on drive B:, loading (a console font among them), reset, and damage.

#include <fstream>
#include <iterator>

#include "data/library_screens.h"
#include "graphic_library/font_screen.h"
#include "selection_station.h"

namespace gm::graphics::library {
namespace {

using testing::SelectionStation;

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    // A missing file gives no bytes, which is why the tests that use installed fonts first assert
    // that the contents are not empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A .FNT of height 7 where every code has the glyph of one column 7Fh, padded to `size` bytes.
std::vector<std::uint8_t> fntFile(std::size_t size) {
    // The glyph starts at 513, after one height byte and 256 offsets of two bytes; it takes a
    // width byte and one column byte. `size` must be at least 515, or the resize below would cut
    // into it.
    std::vector<std::uint8_t> b(513 + 2, 0);
    b[0] = 7;
    // Offsets are stored low byte first: 513 is 201h, so each entry is 01h, 02h.
    for (int code = 0; code < 256; ++code) b[1 + 2 * code] = 513 & 0xFF, b[2 + 2 * code] = 513 >> 8;
    b[513] = 1;
    b[514] = 0x7F;
    b.resize(size, 0xEE);
    return b;
}

class FontScreen : public SelectionStation {
  protected:
    // True means that fontScreen returned by itself before the keys ran out.
    bool runFonts(const std::vector<std::string>& keys) {
        return run(keys, [this] { fontScreen(editor); });
    }
};

TEST_F(FontScreen, PaintsItsRecordsAndF1ResetsTheStandardFont) {
    // The screen does not answer "x", which accounts for the one bell counted below. F1 then
    // resets the font and leaves the screen.
    ASSERT_TRUE(runFonts({"!x", "F1"}));
    const testing::Snapshot& s = snapshots.at(0);
    EXPECT_EQ(s.text(0, 19, 43), " --- SPECIAL USER FONT INPUT SELECTION --- ");
    EXPECT_EQ(s.text(10, 27, 27), "Place FONT disk in Drive B:");
    EXPECT_EQ(s.text(11, 27, 21), "        Press <ENTER>");
    EXPECT_EQ(s.text(23, 0, 79),
              " F1 - Reset standard font   F2 - Load font file   ESC - Return to graphic edit ");
    EXPECT_EQ(s.text(24, 0, 1), "\u2550");
    EXPECT_EQ(s.attribute(19, 0), 0x0C);
    EXPECT_EQ(s.attribute(5, 0), 0x0E);
    EXPECT_EQ(editor.resets, 1);
    EXPECT_EQ(station->bells(), 1u);
}

TEST_F(FontScreen, WithoutFontsAnyKeyReturns) {
    ASSERT_TRUE(runFonts({"Enter", "!Space"}));
    EXPECT_EQ(snapshots.at(0).text(19, 10, 64),
              "**** No Special FONT Files found, Press any key to continue ****");
    EXPECT_EQ(editor.resets, 0);
}

TEST_F(FontScreen, ASixThousandByteFontIsReadToItsFontBuffer) {
    files = {{"BIG.FNT", fntFile(6000)}};
    ASSERT_TRUE(runFonts({"Enter", "Enter"}));
    ASSERT_TRUE(editor.font);
    // The bytes past 4880 are dropped without a fault. The shared glyph lies at 513, well inside
    // what is kept, so 'A' still reads.
    EXPECT_EQ(editor.font->bytes().size(), 4880u);
    EXPECT_EQ(editor.fontName, "BIG");
    EXPECT_EQ(editor.font->column('A', 0), 0x7F);
}

TEST_F(FontScreen, FntFilesComeFirstThenTheConsoleAndBdfFontsConvertedOnLoad) {
    files = {{"ZED.FNT", fntFile(600)},
             {"LAT1-16.PSF", fileBytes(std::string(GM_CONSOLE_FONTS) + "/lat1-16.psf.gz")},
             {"TINY.BDF",
              fileBytes(std::string(GM_SOURCE_DIR) + "/tests/graphic_library/fixtures/tiny.bdf")},
             {"ABC.FNT", fntFile(600)}};
    ASSERT_FALSE(files[1].second.empty());
    // The files are given out of order on purpose. The list opens on ABC, the first Right moves to
    // ZED and the second to LAT1-16, which F2 loads just as Enter does. The snapshot is taken
    // before the first move, so ABC is the one shown selected.
    ASSERT_TRUE(runFonts({"Enter", "!Right", "Right", "F2"}));
    EXPECT_EQ(snapshots.at(0).text(2, 0, 40), " ABC       ZED       LAT1-16   TINY     ");
    EXPECT_EQ(snapshots.at(0).attribute(2, 1), data::LibraryColour::kSelected);
    ASSERT_TRUE(editor.font);
    EXPECT_EQ(editor.fontName, "LAT1-16");
    EXPECT_EQ(editor.font->height(), 16);
    EXPECT_GT(editor.font->width('M'), 4);

    // Snapshots pile up over runs, while the editor keeps the font of the first run; the new name
    // and height below show that the second load replaced it.
    snapshots.clear();
    ASSERT_TRUE(runFonts({"Enter", "End", "Enter"}));
    EXPECT_EQ(editor.fontName, "TINY");
    EXPECT_EQ(editor.font->height(), 9);
}

TEST_F(FontScreen, AConsoleFontAsShippedShowsUnderItsShortNameAndLoads) {
    files = {
        {"Lat15-Fixed16.psf.gz", fileBytes(std::string(GM_CONSOLE_FONTS) + "/lat1-16.psf.gz")}};
    ASSERT_FALSE(files[0].second.empty());
    ASSERT_TRUE(runFonts({"Enter", "!Enter"}));
    // The long name is cut to six characters and "~1", in capitals. The editor gets this short
    // name too, not the name on disk.
    EXPECT_EQ(snapshots.at(0).text(2, 0, 10), " LAT15-~1 ");
    ASSERT_TRUE(editor.font);
    EXPECT_EQ(editor.fontName, "LAT15-~1");
    EXPECT_EQ(editor.font->height(), 16);
}

TEST_F(FontScreen, ADamagedOrMissingFontIsSaidAndTheFontStays) {
    std::vector<std::uint8_t> damaged = fntFile(600);
    // One more than the greatest height of 16; the rest of the file stays good, so the height
    // alone is what makes it damaged.
    damaged[0] = 17;
    files = {
        {"BAD.FNT", damaged}, {"GONE.FNT", fntFile(600)}, {"JUNK.BDF", {'S', 'T', 'A', 'R', 'T'}}};
    // Runs after the list has been painted, so GONE is still there to be chosen when its file no
    // longer exists.
    calls = {[this] { std::filesystem::remove(b() / "GONE.FNT"); }};
    // Enter on BAD gives the first message and Space clears it, as the second snapshot shows.
    // Right moves to GONE, which is removed and then tried; End moves to JUNK, tried with F2. Each
    // fault returns to the list, so F1 is still answered at the end.
    ASSERT_TRUE(runFonts({"Enter", "Enter", "!Space", "!Right", "CALL:0", "Enter", "!Space", "End",
                          "F2", "!Space", "F1"}));
    EXPECT_EQ(snapshots.at(0).text(19, 10, 54),
              "**** FONT File damaged, Press any key to continue ****");
    EXPECT_EQ(snapshots.at(1).text(19, 0, 80), std::string(80, ' '));
    EXPECT_EQ(snapshots.at(2).text(19, 10, 56),
              "**** FONT File not found, Press any key to continue ****");
    EXPECT_EQ(snapshots.at(3).text(19, 10, 54),
              "**** FONT File damaged, Press any key to continue ****");
    EXPECT_FALSE(editor.font);
    EXPECT_EQ(editor.resets, 1) << "F1 on the list";
}

TEST_F(FontScreen, EscapeReturnsWithTheFontAsItWas) {
    files = {{"ABC.FNT", fntFile(600)}};
    ASSERT_TRUE(runFonts({"Enter", "Esc"}));
    EXPECT_FALSE(editor.font);
    EXPECT_EQ(editor.resets, 0);
    // Unlike Esc, Ctrl-C does not make fontScreen return to its caller, so the run reports false.
    EXPECT_FALSE(runFonts({"Ctrl-C"}));
}

}  // namespace
}  // namespace gm::graphics::library
