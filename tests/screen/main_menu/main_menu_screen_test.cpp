// The main control menu as the headless front-end dumps it, cell by cell against the golden
// text and attributes beside the key script that makes it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/station.h"
#include "platform/screen_image.h"
#include "test_support/dump_differences.h"
#include "test_support/file_text.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace {

// Runs the whole station on a key script and compares the main menu it dumps with golden files.
// The script read from main_menu.keys drives a VirtualStation, whose run leaves one file of
// characters and one of attributes in its dump folder. Both go through linesOf and then
// differences, which returns an empty string when every cell agrees and otherwise names the cells
// to look at.
const std::filesystem::path kHere = std::filesystem::path(GM_SOURCE_DIR) / "tests/screen/main_menu";

TEST(MainMenuScreen, TextAndAttributesCellByCell) {
    std::string keys = gm::test::fileText(kHere / "main_menu.keys");
    gm::test::VirtualStation s(keys);
    gm::test::giveConfiguration(s);
    s.run([] { gm::frame::runStation(""); });

    std::vector<std::string> text = gm::test::fileLines(s.dumps() / "main_menu.txt");
    std::vector<std::string> attributes = gm::test::fileLines(s.dumps() / "main_menu.attr");
    ASSERT_EQ(text.size(), 25u);
    ASSERT_EQ(attributes.size(), 25u);
    EXPECT_EQ(gm::test::cellDifferences(text, gm::test::fileLines(kHere / "main_menu.txt"), 1), "");
    EXPECT_EQ(
        gm::test::cellDifferences(attributes, gm::test::fileLines(kHere / "main_menu.attr"), 3),
        "");
}

}  // namespace
