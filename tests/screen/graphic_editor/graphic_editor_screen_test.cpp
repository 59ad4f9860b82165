// The graphic editor through the whole station: keys from the main menu's F4 to the saved
// USERnnn.PIX file and the list, the preview, the help screen and the mouse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "data/graphic_editor_texts.h"
#include "data/picture_library.h"
#include "frame/station.h"
#include "platform/screen_image.h"
#include "simulator/sim_sign.h"
#include "store/ramdisk.h"
#include "test_support/file_text.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace {

namespace fs = std::filesystem;
using gm::test::VirtualStation;

// The 33-byte header the editor writes for a graphic saved on the test station's clock
// (2026-12-22 09:30).
std::string header(const std::string& name, int speed, int fields, int length, int height) {
    std::string h = "*" + name + std::string(19 - name.size(), ' ') + "+";
    h += static_cast<char>(speed);
    h += "\xEA\x07";  // 2026
    h += "\x16\x0C";  // day 22, month 12
    h += "\x1E\x09";  // 09:30
    h += static_cast<char>(fields), h += '\0';
    h += static_cast<char>(length), h += '\0';
    h += static_cast<char>(height);
    return h;
}

class GraphicEditorScreen : public ::testing::Test {
  protected:
    void SetUp() override { gm::stationState.reset(); }

    // The station from the logo on: F4 opens USER DEFINED GRAPHICS, then `keys`.
    VirtualStation& run(const std::string& keys, int lines = 2,
                        gm::platform::MouseKind mouse = gm::platform::MouseKind::None) {
        station = std::make_unique<VirtualStation>("Enter F4 " + keys, mouse);
        gm::config::ConfigRecord record;
        record.lineCount = static_cast<std::uint8_t>(lines);
        record.signLength = signLength;
        record.displayMode = displayMode;
        gm::test::giveConfiguration(*station, record);
        fs::create_directories(station->folder() / "pictures");
        for (const auto& [name, bytes] : files) station->writeFile("pictures/" + name, bytes);
        station->run([] { gm::frame::runStation(""); });
        return *station;
    }
    std::string picture(const std::string& name) const {
        return gm::test::fileText(station->folder() / "pictures" / name);
    }
    std::string shotText(const std::string& name) const {
        return gm::test::fileText(station->dumps() / (name + ".txt"));
    }
    std::string shotImage(const std::string& name) const {
        return gm::test::fileText(station->dumps() / (name + ".png"));
    }

    std::vector<std::pair<std::string, std::string>> files;
    std::uint16_t signLength = 80;
    char displayMode = 'M';
    std::unique_ptr<VirtualStation> station;
};

TEST_F(GraphicEditorScreen, DrawnWithKeysSavedAsAFileAndListed) {
    // 7 high: the corner dot, one column on, one row down, then a field 2 with one dot.
    run("Enter 1 Enter Right Down Enter F2 Enter F5 \"SMILE\" Enter shot=list Esc");
    // F2 keeps the cursor at row 2, column 2.
    const std::string stream = std::string("\x01\x02", 2) + std::string("\x00\x02", 2);
    EXPECT_EQ(picture("USER101.PIX"), header("SMILE", 2, 2, 2, 7) + stream);
    const std::string list = shotText("list");
    EXPECT_NE(list.find("101  - SMILE      12/22/26   9:30a    2         2       2       7"),
              std::string::npos)
        << list;
}

TEST_F(GraphicEditorScreen, TypedWordOnASixteenHighGraphicWithSpeedAndShadow) {
    run("Enter 2 Ctrl-K \"HI\" F3 F5 \"WORD\" Enter Esc");
    const std::string file = picture("USER101.PIX");
    ASSERT_GE(file.size(), 33u);
    // H (6 columns) and its gap, I (4) and its gap: 12 columns, two bytes each.
    EXPECT_EQ(file.substr(0, 33), header("WORD", 3, 1, 12, 16));
    ASSERT_EQ(file.size(), 33u + 24u);
    // The shadow fills the ground around the letters with a half-tone: the last column's lower
    // line is lit in a checkerboard.
    EXPECT_NE(static_cast<unsigned char>(file[33 + 22 + 1]), 0u);
}

TEST_F(GraphicEditorScreen, UnchangedSaveWritesNothingAndEscapeLeavesTheSlotEmpty) {
    run("Enter 1 F5 Enter 1 Enter Esc shot=list Esc");
    EXPECT_FALSE(fs::exists(station->folder() / "pictures" / "USER101.PIX"));
    EXPECT_NE(shotText("list").find("101    *** not defined ***"), std::string::npos);
}

TEST_F(GraphicEditorScreen, RefusedSizeAnswerReturnsToTheListWithTheBell) {
    run("Enter 3 shot=list Esc", 2);
    EXPECT_NE(shotText("list").find("USER DEFINED GRAPHICS"), std::string::npos);
    EXPECT_EQ(station->bells(), 1u);
}

TEST_F(GraphicEditorScreen, PreviewShowsTheGraphicAndF2EditsIt) {
    files = {{"USER103.PIX", header("BOX", 2, 1, 3, 7) + std::string("\x7F\x41\x7F", 3)}};
    run("Down Down Enter wait=1 shot=preview F2 shot=editing Right Right Right Enter F5 Enter Esc");
    const std::string preview = shotText("preview");
    EXPECT_NE(preview.find("User graphic number - 103"), std::string::npos) << preview;
    EXPECT_NE(preview.find("ESCAPE - To exit review"), std::string::npos);
    EXPECT_NE(preview.find("F2   - To edit graphic"), std::string::npos);
    const std::string editing = shotText("editing");
    EXPECT_NE(editing.find("FIELD NUMBER - 1"), std::string::npos) << editing;
    EXPECT_NE(editing.find("SIZE - 1x 3"), std::string::npos) << editing;
    // Right past the last column lengthened the graphic; the dot there was lit; the old name
    // was kept.
    EXPECT_EQ(picture("USER103.PIX"),
              header("BOX", 2, 1, 4, 7) + std::string("\x7F\x41\x7F\x01", 4));
}

TEST_F(GraphicEditorScreen, HelpAndBackRestoreTheScreenExactly) {
    run("Enter 1 \"A\" shot=before F1 shot=help Space Esc shot=after Esc Esc");
    EXPECT_NE(shotText("help").find("PIX EDIT KEY FUNCTIONS"), std::string::npos);
    EXPECT_EQ(shotImage("after"), shotImage("before"));
    EXPECT_EQ(shotText("after"), shotText("before"));
    EXPECT_EQ(station->bells(), 1u);  // Space on the help screen
    // Every key name stands apart from what it does.
    const std::string help = shotText("help");
    for (const char* line : {"Shift-Arrows Move the whole field", "Ctrl-H J K L Speed 1, 2, 3, 4"})
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    const gm::console::ScreenRecordList& records = gm::data::PIX_EDIT_HELP_SCREEN;
    for (const auto& a : records)
        for (const auto& b : records)
            if (a.row == b.row && a.row != gm::console::kEndOfList && a.column < b.column &&
                a.column + a.text.size() >= b.column)
                ADD_FAILURE() << "\"" << a.text << "\" runs into \"" << b.text << "\"";
}

TEST_F(GraphicEditorScreen, MouseClicksLightAndDarkenDots) {
    // An 80-column sign: column c lies at x = 160 + 4 (c - 1) .. + 3, row r at y = 4 + 2 (r - 1).
    run("Enter 1 mouse=161,5 click=left mouse=173,9 click=left mouse=169,7 click=left "
        "click=right click=both F5 \"M\" Enter Esc",
        2, gm::platform::MouseKind::Driver);
    // Columns 1, 4 (the pointer there lengthened the graphic) and 3; row 2 lit then darkened.
    EXPECT_EQ(picture("USER101.PIX"), header("M", 2, 1, 4, 7) + std::string("\x01\x00\x00\x04", 4));
    EXPECT_EQ(station->bells(), 1u);  // both buttons
}

TEST_F(GraphicEditorScreen, TheMouseWhereItStandsMovesNothingOnEntry) {
    run("Enter 1 shot=entered F5 Esc", 2, gm::platform::MouseKind::Driver);
    EXPECT_NE(shotText("entered").find("ROW - 1  COLUMN - 1 "), std::string::npos)
        << shotText("entered");
    EXPECT_NE(shotText("entered").find("SIZE - 1x 1 "), std::string::npos);
    EXPECT_FALSE(fs::exists(station->folder() / "pictures" / "USER101.PIX"));
}

TEST_F(GraphicEditorScreen, AnAllDarkGraphicSavedEmptiesItsSlot) {
    files = {{"USER101.PIX", header("OLD", 2, 1, 1, 7) + std::string("\x01", 1)}};
    run("Enter F2 Enter F5 shot=list Esc");
    EXPECT_FALSE(fs::exists(station->folder() / "pictures" / "USER101.PIX"));
    EXPECT_NE(shotText("list").find("101    *** not defined ***"), std::string::npos);
}

TEST_F(GraphicEditorScreen, TypingAMovesTheCursorPastItsGap) {
    run("Enter 1 \"A\" shot=typed F5 \"A\" Enter Esc");
    const std::string typed = shotText("typed");
    EXPECT_NE(typed.find("COLUMN - 8"), std::string::npos) << typed;
    EXPECT_NE(typed.find("SIZE - 1x 7"), std::string::npos) << typed;
    EXPECT_EQ(picture("USER101.PIX"),
              header("A", 2, 1, 7, 7) + std::string("\x7E\x7F\x09\x09\x7F\x7E\x00", 7));
}

TEST_F(GraphicEditorScreen, WideAOnASixteenHighGraphicTakesTwelveColumnsAndFourteenRows) {
    run("Enter 2 Ctrl-F9 shot=wide \"A\" F5 \"W\" Enter Esc");
    EXPECT_NE(shotText("wide").find("MODE - WIDE"), std::string::npos);
    const std::string file = picture("USER101.PIX");
    // The gap glyph is typed the same way: two blank columns in wide.
    ASSERT_EQ(file.substr(0, 33), header("W", 2, 1, 14, 16));
    std::string columns;
    for (int x = 0; x < 12; ++x) {
        const auto low = static_cast<unsigned char>(file[33 + 2 * x]);
        const auto high = static_cast<unsigned char>(file[34 + 2 * x]);
        const unsigned dots = low | high << 8;
        EXPECT_EQ(dots & ~0x3FFFu, 0u) << "column " << x << " below row 14";
        columns += dots != 0 ? '#' : '.';
    }
    EXPECT_EQ(columns, "############");
    EXPECT_EQ(file.substr(33 + 24), std::string(4, '\0'));
}

TEST_F(GraphicEditorScreen, FieldLimitOfASevenHighGraphicEightyLong) {
    // 3,000 div 80 = 37 fields: F2 walks to field 36, appends field 37, then rings.
    const std::string stream(36 * 80, '\x01');
    files = {{"USER101.PIX", header("LONG", 2, 36, 80, 7) + stream}};
    std::string keys = "Enter F2";
    for (int i = 0; i < 36; ++i) keys += " F2";
    run(keys + " shot=last F2 Esc Esc");
    EXPECT_NE(shotText("last").find("FIELD NUMBER - 37"), std::string::npos) << shotText("last");
    EXPECT_NE(shotText("last").find("SIZE - 37x 80"), std::string::npos);
    EXPECT_EQ(station->bells(), 1u);
}

TEST_F(GraphicEditorScreen, RefusedKeysRing) {
    // F4 on the only field, Ctrl-F9 and Alt-F9 on 7 high, Ctrl-R on one field, Up on row 1, F10
    // without a camera card, Backspace.
    run("Enter 1 F4 Ctrl-F9 Alt-F9 Ctrl-R Up F10 Backspace Esc Esc");
    EXPECT_EQ(station->bells(), 7u);
}

TEST_F(GraphicEditorScreen, TheCatalogueTypesTheChosenPictureOnceAndEscChoosesNone) {
    // "{" and Esc: no picture, no bell. "[" opens the table of contents on picture 1; Enter types
    // it at the cursor.
    run("Enter 1 { Esc [ Enter F5 \"CAR\" Enter");
    const gm::data::PictureView car = gm::data::pictureView(1);
    const std::string file = picture("USER101.PIX");
    ASSERT_GE(file.size(), 33u);
    const std::string columns(reinterpret_cast<const char*>(car.frame(0).data()),
                              car.frame(0).size());
    EXPECT_EQ(file.substr(33, columns.size()), columns);
    EXPECT_EQ(station->bells(), 0u) << "leaving the catalogue with Esc is no refusal";
}

TEST_F(GraphicEditorScreen, FieldAndBlockKeysOnThreeColumns) {
    run("Enter 1 Enter Right Right Enter"  // field 1: 01 00 01
        " Shift-Down"                      // 02 00 02
        " F7 F9"                           // field 2 a copy, field 3 inverted: 7D 7F 7D
        " Ctrl-F5 F8 Ctrl-F8"              // the block, cleared, the block back
        " PgDn Home Del Ins"               // field 2: 00 02 00, then 00 00 02
        " Ctrl-L F6 Alt-F5"                // speed 4; a dark field 2 exchanged with the block
        " F4 Ctrl-F6"                      // field 2 goes; field 1 gets the (dark) block before it
        " F5 \"KEYS\" Enter Esc");
    EXPECT_EQ(picture("USER101.PIX"),
              header("KEYS", 4, 4, 3, 7) +
                  std::string("\x00\x00\x00\x02\x00\x02\x00\x00\x02\x7D\x7F\x7D", 12));
    EXPECT_EQ(station->bells(), 4u) << "Ctrl-F5 and Alt-F5: two short bells each";
}

TEST_F(GraphicEditorScreen, BoldDigitsAreTypedAsTheirCharacters) {
    run("Enter 1 Alt-1 F5 \"B\" Enter Esc");
    // Alt-1 stores the bold digit A1h, typed as character 11h: the bold 1 of width 4, the gap.
    const std::string file = picture("USER101.PIX");
    ASSERT_EQ(file.substr(0, 33), header("B", 2, 1, 5, 7));
    EXPECT_NE(file.substr(33, 4), std::string(4, '\0'));
    EXPECT_EQ(file[37], '\0');
}

TEST_F(GraphicEditorScreen, AFullRamDiskShowsItsBoxAndSavesNothing) {
    using gm::test::pressKey;
    std::string box, list;
    auto keys = [](std::vector<std::string> names) {
        return [names](gm::platform::Machine& m) {
            for (const std::string& n : names) pressKey(m, n);
        };
    };
    auto screen = [](gm::platform::Machine& m) {
        std::string all;
        for (const std::string& row : gm::platform::screenTextRows(m.video())) all += row + "\n";
        return all;
    };
    station = std::make_unique<VirtualStation>(std::vector<gm::test::Step>{
        keys({"Enter"}),
        keys({"F4"}),
        keys({"Enter"}),
        keys({"1"}),
        keys({"Enter"}),
        [](gm::platform::Machine& m) {
            while (auto b = gm::store::findFreeBlock()) gm::store::markBlockUsed(*b);
            pressKey(m, "F5");
        },
        keys({"X"}),
        keys({"Enter"}),
        [&](gm::platform::Machine& m) {
            box = screen(m);
            pressKey(m, "Enter");
        },
        [&](gm::platform::Machine& m) {
            list = screen(m);
            pressKey(m, "Esc");
        },
    });
    gm::test::giveConfiguration(*station);
    fs::create_directories(station->folder() / "pictures");
    station->run([] { gm::frame::runStation(""); });
    EXPECT_NE(box.find("INSUFFICIENT RAMDISK STORAGE AREA"), std::string::npos) << box;
    EXPECT_NE(list.find("101    *** not defined ***"), std::string::npos) << list;
    EXPECT_FALSE(fs::exists(station->folder() / "pictures" / "USER101.PIX"));
}

TEST_F(GraphicEditorScreen, AThreeLineSignAsksForThreeSizesAndIsPutBackOnLeaving) {
    // A three-line sign of 160 columns in normal mode; the editor shows 128 columns, two lines
    // for a 16-high graphic, then puts the configured sign back.
    signLength = 160;
    displayMode = 'N';
    run("Enter shot=question 2 End shot=editing Esc Esc", 3);
    EXPECT_NE(shotText("question").find("3 for 24 high"), std::string::npos)
        << shotText("question");
    EXPECT_NE(shotText("editing").find("COLUMN - 1 "), std::string::npos);
    const gm::config::ConfigRecord& c = gm::config::configuration;
    EXPECT_EQ(c.lineCount, 3);
    EXPECT_EQ(c.signLength, 160);
    EXPECT_EQ(c.displayMode, 'N');
    EXPECT_EQ(station->bells(), 1u) << "End on the last column of the only field of a new graphic";
}

TEST_F(GraphicEditorScreen, ReverseOrderOfFiveFields) {
    std::string stream;
    for (char k = 1; k <= 5; ++k) stream += k;
    files = {{"USER101.PIX", header("FIVE", 2, 5, 1, 7) + stream}};
    run("Enter F2 Ctrl-R F5 Enter Esc");
    EXPECT_EQ(picture("USER101.PIX").substr(33), std::string("\x05\x04\x03\x02\x01", 5));
    EXPECT_EQ(station->bells(), 2u) << "two short bells";
}

}  // namespace
