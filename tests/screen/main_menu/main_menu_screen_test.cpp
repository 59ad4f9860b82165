// The main control menu as the headless front-end dumps it, cell by cell against the golden
// text and attributes beside the key script that makes it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/station.h"
#include "platform/screen_image.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace {

// Runs the whole station on a key script and compares the main menu it dumps with golden files.
// The script read from main_menu.keys drives a VirtualStation, whose run leaves one file of
// characters and one of attributes in its dump folder. Both go through linesOf and then
// differences, which returns an empty string when every cell agrees and otherwise names the cells
// to look at.
const std::filesystem::path kHere = std::filesystem::path(GM_SOURCE_DIR) / "tests/screen/main_menu";

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The cells of two screens that differ, "row,col: got X want Y", one a line.
std::string differences(const std::vector<std::string>& got, const std::vector<std::string>& want,
                        std::size_t cellWidth) {
    std::ostringstream out;
    for (std::size_t r = 0; r < std::max(got.size(), want.size()); ++r) {
        // A row that one side lacks counts as empty, so its cells are reported instead of being
        // read out of range.
        std::string g = r < got.size() ? got[r] : "", w = r < want.size() ? want[r] : "";
        for (std::size_t c = 0; c * cellWidth < std::max(g.size(), w.size()); ++c) {
            // Cells wider than one character end in a separator that is left out of the
            // comparison: at width 3, cell 2 is characters 6 and 7, and character 8 is skipped.
            std::string gc = c * cellWidth < g.size()
                                 ? g.substr(c * cellWidth, cellWidth - (cellWidth > 1))
                                 : "";
            std::string wc = c * cellWidth < w.size()
                                 ? w.substr(c * cellWidth, cellWidth - (cellWidth > 1))
                                 : "";
            if (gc != wc) out << r << "," << c << ": got '" << gc << "' want '" << wc << "'\n";
        }
    }
    return out.str();
}

TEST(MainMenuScreen, TextAndAttributesCellByCell) {
    std::string keys = readAll(kHere / "main_menu.keys");
    gm::test::VirtualStation s(keys);
    gm::test::giveConfiguration(s);
    s.run([] { gm::frame::runStation(""); });

    std::vector<std::string> text = linesOf(s.dumps() / "main_menu.txt");
    std::vector<std::string> attributes = linesOf(s.dumps() / "main_menu.attr");
    // linesOf gives no lines for a file it cannot open, so a shot that was not taken stops the
    // test here.
    ASSERT_EQ(text.size(), 25u);
    ASSERT_EQ(attributes.size(), 25u);
    EXPECT_EQ(differences(text, linesOf(kHere / "main_menu.txt"), 1), "");
    EXPECT_EQ(differences(attributes, linesOf(kHere / "main_menu.attr"), 3), "");
}

}  // namespace
