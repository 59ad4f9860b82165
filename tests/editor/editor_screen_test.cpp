// The editor's screen: the labels of row 8, the legends, and how the text-area cells show the
// buffer (characters, the cursor, the marks of control codes and of 0Dh, the end of the text).

#include <gtest/gtest.h>

#include "data/code_marks.h"
#include "editor_station.h"
#include "platform/cp437.h"

namespace gm::message {
namespace {

using testing::EditorStationTest;

class EditorScreen : public EditorStationTest {};

char32_t markOf(std::uint8_t code) {
    return data::codeMark(code).standIn;
}
constexpr char32_t kFace = U'\u263B';  // PC character 02h

TEST_F(EditorScreen, CreateModeShowsNameModeLegendAndRuleInGraphicsMode) {
    create("NEWONE", "", [&] {
        EXPECT_EQ(station->video().mode(), 4);
        EXPECT_EQ(text(8, 0, 13), "NAME - NEWONE");
        EXPECT_EQ(text(8, 17, 6), "      ");
        EXPECT_EQ(text(8, 27, 11), "CREATE MODE");
        for (int c = 0; c < 40; ++c)
            EXPECT_EQ(layer(22, c).code, platform::cp437ToUnicode(0x16)) << c;
        EXPECT_EQ(text(23, 0, 40), " F1 - Help Screen   ESC - Exit w/o save ");
        EXPECT_EQ(text(24, 0, 40), " F5 - Save changes                      ");
    });
}

TEST_F(EditorScreen, ANewMessageHasThePanelMarkInCellZeroAndTheCursorInCellOne) {
    create("NEW", "", [&] {
        EXPECT_EQ(cell(0), markOf(0x97));
        EXPECT_NE(cellColour(0), 2);
        EXPECT_EQ(cell(1), kFace);
        EXPECT_EQ(cellColour(1), 2);
        EXPECT_EQ(cell(2), U' ');
    });
    EXPECT_EQ(bells(), 0u);
}

TEST_F(EditorScreen, AMarkIsDrawnInItsTwoColoursAndAllInColourTwoUnderTheCursor) {
    const data::CodeMark& mark = data::codeMark(0x81);  // "T1": symbol green, digit brown
    create("MARK", "Left Ctrl-H", [&] {
        EXPECT_EQ(cell(0), mark.standIn);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(station->video().pixel(x, 80 + y), mark.colourAt(y, x)) << x << "," << y;
    });
    SetUp();
    create("MARK", "Left Ctrl-H Left", [&] {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(station->video().pixel(x, 80 + y), mark.colourAt(y, x) ? 2 : 0)
                    << x << "," << y;
    });
    EXPECT_EQ(bells(), 0u);
}

TEST_F(EditorScreen, CellsShowCharactersMarksAndTheCursor) {
    struct Case {
        const char* keys;
        std::vector<std::pair<char32_t, std::uint8_t>> cells;  // cells 1.. : stand-in, colour
    };
    const Case cases[] = {
        // A character in colour 3, a space blank, 0Dh as the small dot, a code as its mark.
        {"\"A \" Enter Ctrl-Q",
         {{U'A', 3}, {U' ', 0}, {markOf(0x98), 1}, {markOf(0x8C), 1}, {kFace, 2}}},
        // Under the cursor: the character in colour 2, the mark all in colour 2.
        {"\"A\" Ctrl-Q Left", {{U'A', 3}, {markOf(0x8C), 2}, {U' ', 0}}},
        {"\"AB\" Left", {{U'A', 3}, {U'B', 2}, {U' ', 0}}},
        // A space under the cursor shows the solid block.
        {"\"A B\" Left Left", {{U'A', 3}, {markOf(0x99), 2}, {U'B', 3}}},
        // The keyboard map: double quote, underscore and grave accent.
        {"\"\\\"_`\"", {{U'\'', 3}, {U'-', 3}, {markOf(0xB1), 1}, {kFace, 2}}},
    };
    for (const Case& c : cases) {
        SetUp();
        create("CELLS", c.keys, [&] {
            for (std::size_t i = 0; i < c.cells.size(); ++i) {
                EXPECT_EQ(cell(i + 1), c.cells[i].first) << c.keys << " cell " << i + 1;
                EXPECT_EQ(cellColour(i + 1), c.cells[i].second) << c.keys << " cell " << i + 1;
            }
        });
        EXPECT_EQ(bells(), 0u) << c.keys;
    }
}

TEST_F(EditorScreen, CellIIsAtRowTenPlusIDiv40) {
    // Cells 1-39 take row 10, cell 40 is column 0 of row 11.
    create("ROWS", "\"" + std::string(39, 'a') + "bc\"", [&] {
        EXPECT_EQ(text(10, 39, 1), "a");
        EXPECT_EQ(text(11, 0, 2), "bc");
        EXPECT_EQ(layer(11, 2).code, kFace);
    });
}

TEST_F(EditorScreen, InsTogglesTheInsertLabel) {
    create("INS", "Ins", [&] { EXPECT_EQ(text(8, 17, 6), "Insert"); });
    SetUp();
    create("INS", "Ins Ins", [&] { EXPECT_EQ(text(8, 17, 6), "      "); });
}

}  // namespace
}  // namespace gm::message
