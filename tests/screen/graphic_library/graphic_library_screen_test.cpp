// The library (F11) and font (F12) screens through the whole station: a drawing saved to the
// library and loaded into another slot, and a console font typed with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "frame/station.h"
#include "graphic_library/font_file.h"
#include "graphic_library/font_source.h"
#include "test_support/file_text.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace {

namespace fs = std::filesystem;
using gm::test::VirtualStation;

class GraphicLibraryStation : public ::testing::Test {
  protected:
    void SetUp() override { gm::stationState.reset(); }

    // The station from the logo on, a 2-line sign of 80 columns: F4 opens USER DEFINED
    // GRAPHICS, then `keys`. Drive B: holds `driveB`.
    void run(const std::string& keys) {
        station = std::make_unique<VirtualStation>("Enter F4 " + keys);
        gm::config::ConfigRecord record;
        record.lineCount = 2;
        record.signLength = 80;
        gm::test::giveConfiguration(*station, record);
        fs::create_directories(station->folder() / "pictures");
        fs::create_directories(station->folder() / "B");
        for (const auto& [name, bytes] : driveB) station->writeFile("B/" + name, bytes);
        station->run([] { gm::frame::runStation(""); });
    }
    std::string picture(const std::string& name) const {
        return gm::test::fileText(station->folder() / "pictures" / name);
    }
    std::string shot(const std::string& name) const {
        return gm::test::fileText(station->dumps() / (name + ".txt"));
    }

    std::vector<std::pair<std::string, std::string>> driveB;
    std::unique_ptr<VirtualStation> station;
};

TEST_F(GraphicLibraryStation, ADrawingSavedToTheLibraryIsLoadedIntoASecondSlot) {
    // Slot 101: "AB" 16 high, saved to the library as STAR and left unsaved; slot 102 loads it
    // and is saved under the library's name.
    run("Enter 2 \"AB\" F11 Enter Space F5 \"STAR\" Enter shot=list Esc Esc "
        "Down Enter 2 F11 Enter Enter shot=loaded F5 Enter Esc");
    EXPECT_NE(shot("list").find(" STAR "), std::string::npos) << shot("list");
    EXPECT_NE(shot("loaded").find("SIZE - 1x 14"), std::string::npos) << shot("loaded");
    EXPECT_FALSE(fs::exists(station->folder() / "pictures" / "USER101.PIX"));

    const std::string library = gm::test::fileText(station->folder() / "B" / "STAR.GRF");
    ASSERT_EQ(library.size(), 4u + 2 * 14) << "speed, fields, length, height, then two lines";
    EXPECT_EQ(library.substr(0, 4), std::string("\x02\x01\x0E\x10", 4));
    const std::string pix = picture("USER102.PIX");
    ASSERT_EQ(pix.size(), 33u + 2 * 14);
    EXPECT_EQ(pix.substr(1, 8), "STAR    ");
    for (std::size_t c = 0; c < 14; ++c) {  // the slot's stream is column by column
        EXPECT_EQ(pix[33 + 2 * c], library[4 + c]) << c;
        EXPECT_EQ(pix[33 + 2 * c + 1], library[4 + 14 + c]) << c;
    }
}

TEST_F(GraphicLibraryStation, AThreeLineGraphicOnATwoLineSignIsSixteenHigh) {
    // A 24-high library graphic of 3 columns, each line its own bytes, loaded into a new 7-high
    // graphic: 16 high, and the third line neither shown nor saved.
    driveB = {{"TALL.GRF", std::string("\x03\x01\x03\x18"
                                       "\x11\x12\x13"
                                       "\x21\x22\x23"
                                       "\x31\x32\x33",
                                       13)}};
    run("Enter 1 F11 Enter Enter shot=loaded F5 Enter Esc");
    EXPECT_NE(shot("loaded").find("SIZE - 1x 3"), std::string::npos) << shot("loaded");
    const std::string pix = picture("USER101.PIX");
    ASSERT_EQ(pix.size(), 33u + 3 * 2);
    EXPECT_EQ(pix.substr(1, 8), "TALL    ");
    EXPECT_EQ(pix[21], '\x03') << "the speed";
    EXPECT_EQ(pix[32], '\x10') << "16 high";
    EXPECT_EQ(pix.substr(33), std::string("\x11\x21\x12\x22\x13\x23", 6));
}

TEST_F(GraphicLibraryStation, AConsoleFontIsLoadedAndTypedWith) {
    const std::string psf = gm::test::fileText(std::string(GM_CONSOLE_FONTS) + "/lat1-08.psf.gz");
    ASSERT_FALSE(psf.empty());
    driveB = {{"LAT1-08.PSF", psf}};
    run("Enter 2 F12 Enter shot=fonts Enter shot=font \"H\" F5 Enter Esc");
    EXPECT_NE(shot("fonts").find(" LAT1-08 "), std::string::npos) << shot("fonts");
    EXPECT_NE(shot("font").find("FONT - LAT1-08"), std::string::npos) << shot("font");

    auto converted =
        gm::graphics::library::convertFont(std::vector<std::uint8_t>(psf.begin(), psf.end()));
    ASSERT_TRUE(std::holds_alternative<gm::graphics::library::ConvertedFont>(converted));
    std::optional<gm::graphics::library::LoadedFont> font;
    gm::graphics::library::LoadedFont::read(
        std::get<gm::graphics::library::ConvertedFont>(converted).fnt, font);
    ASSERT_TRUE(font);
    const int width = font->width('H');
    const std::string pix = picture("USER101.PIX");
    ASSERT_EQ(pix.size(), 33u + 2u * (width + 1)) << "H and the gap column, two lines a column";
    for (int c = 0; c < width; ++c) {
        EXPECT_EQ(static_cast<std::uint8_t>(pix[33 + 2 * c]), font->column('H', c)) << c;
        EXPECT_EQ(pix[33 + 2 * c + 1], '\0') << c;
    }
}

}  // namespace
