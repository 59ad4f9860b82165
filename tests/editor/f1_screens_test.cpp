// F1 in create mode: the message help, and the picture table of contents inside an open picture
// reference: their screens, the highlight's moves, the chosen picture typed into the message,
// and the editor's screen given back as it was.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.h"
#include "data/message_help_text.h"
#include "data/picture_contents_screen.h"
#include "editor_station.h"
#include "headless/headless_frontend.h"
#include "test_support/file_text.h"

namespace gm::message {
namespace {

using testing::EditorStationTest;

class F1Screens : public EditorStationTest {
  protected:
    std::string screenText(int row, int column, std::size_t length) const {
        return station->row(row).substr(static_cast<std::size_t>(column), length);
    }
    // The highlighted cell as "row,column" (the first of 20 cells with attribute A0h), "none"
    // when there is none and "several" when more than one cell carries it.
    std::string highlight() const {
        std::string found = "none";
        int cells = 0;
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                if (station->attribute(r, c) == 0xA0) {
                    if (cells++ == 0) found = std::to_string(r) + "," + std::to_string(c);
                }
        return cells == 20 ? found : cells == 0 ? "none" : "several";
    }
    // 1 or 2 by the first line's first number, 0 for neither.
    int pageShown() const {
        std::string first = screenText(2, 0, 3);
        return first == "  1" ? 1 : first == " 53" ? 2 : 0;
    }
};

TEST_F(F1Screens, HelpShowsItsLinesAndLeavesOnlyWithEsc) {
    create("K", "F1", [&] {
        EXPECT_EQ(station->video().mode(), 3);
        for (const data::HelpLine& line : data::messageHelpLines()) {
            EXPECT_EQ(screenText(line.row, line.column, line.text.size()), line.text)
                << int(line.row);
            EXPECT_EQ(screenText(line.row, 0, line.column), std::string(line.column, ' '));
            EXPECT_EQ(station->attribute(line.row, line.column), 0x07);
        }
        EXPECT_EQ(screenText(1, 0, 80), std::string(80, ' '));
        EXPECT_EQ(screenText(24, 0, 80), std::string(80, ' '));
    });
    EXPECT_EQ(bells(), 0u);
    // Every key but Esc beeps; Esc gives the editor back.
    create("K", "F1 \"x\" Enter F9 Left Esc", [&] {
        EXPECT_EQ(station->video().mode(), 4);
        EXPECT_EQ(text(8, 0, 7), "NAME - ");
    });
    EXPECT_EQ(bells(), 4u);
}

TEST_F(F1Screens, F1OpensTheContentsOnlyInsideAnOpenReference) {
    const struct {
        const char* keys;
        const char* title;
    } cases[] = {
        {"\"[\" F1", "PICTURE TABLE OF CONTENTS"},
        {"\"[12,\" F1", "PICTURE TABLE OF CONTENTS"},
        {"\"[5]\" F1", "MESSAGE HELP"},
        {"\"A\" F1", "MESSAGE HELP"},
        {"\"[5]AB\" Left Left Left F1", "PICTURE TABLE OF CONTENTS"},  // the cursor before "]"
    };
    for (const auto& c : cases) {
        SetUp();
        create("K", c.keys, [&] {
            EXPECT_NE(station->row(0).find(c.title), std::string::npos)
                << c.keys << ": " << station->row(0);
        });
    }
}

TEST_F(F1Screens, ContentsScreenTextsAndAttributesOnBothPages) {
    auto checkPage = [&](const data::ContentsPage& lines) {
        EXPECT_EQ(screenText(0, 27, 25), "PICTURE TABLE OF CONTENTS");
        EXPECT_EQ(station->attribute(0, 27), 0x0B);
        for (std::size_t r = 0; r < lines.size(); ++r) {
            const int row = 2 + static_cast<int>(r);
            EXPECT_EQ(station->row(row), std::string(lines[r]) + ' ') << row;
            for (int c = 0; c < 80; ++c)
                EXPECT_EQ(station->attribute(row, c), row == 2 && c < 20 ? 0xA0 : 0x0E)
                    << row << "," << c;
        }
        EXPECT_EQ(screenText(18, 27, 25), "* - Denotes an animation.");
        EXPECT_EQ(station->attribute(18, 27), 0x0D);
        EXPECT_EQ(screenText(23, 14, 52), "Use PgUp or PgDn or Press <ESC> to return to message");
        EXPECT_EQ(station->attribute(23, 65), 0x0B);
        EXPECT_EQ(station->row(1), std::string(80, ' '));
        EXPECT_EQ(station->row(15), std::string(80, ' '));
    };
    create("K", "\"[\" F1", [&] {
        EXPECT_EQ(station->video().mode(), 3);
        checkPage(data::CONTENTS_PAGE_1);
        EXPECT_EQ(screenText(6, 60, 19), " 44 -Aladdin's Lamp");
    });
    create("K", "\"[\" F1 PgDn", [&] {
        checkPage(data::CONTENTS_PAGE_2);
        EXPECT_EQ(screenText(11, 64, 14), "** list end **");
        EXPECT_EQ(screenText(12, 60, 20), std::string(20, ' '));
    });
    EXPECT_EQ(bells(), 0u);
}

TEST_F(F1Screens, HighlightMovesAndWrapsAcrossCellsColumnsAndPages) {
    const struct {
        const char* keys;
        int page;
        const char* cell;
        std::size_t bells;
    } cases[] = {
        {"", 1, "2,0", 0},
        {"Right", 1, "2,20", 0},
        {"Right Right Right Right", 1, "3,0", 0},  // from column 60 to the next row
        {"Down", 1, "3,0", 0},
        {"End Left Left Left Down", 1, "2,20", 0},  // from row 14 to the next column
        {"Right Up", 1, "14,0", 0},                 // from row 2 to the previous column
        {"Down Left", 1, "2,60", 0},                // from column 0 to the row above
        {"End", 1, "14,60", 0},                     // picture 52
        {"End Right", 2, "2,0", 0},                 // picture 53 on page 2
        {"End Right Left", 1, "14,60", 0},          // and back to 52
        {"End Down", 2, "2,0", 0},                  // down from the last cell
        {"Up", 2, "14,60", 0},                      // up from the first cell
        {"Left", 2, "14,60", 0},
        {"Up Down", 1, "2,0", 0},
        {"Up Right", 1, "2,0", 0},
        {"Home", 1, "2,0", 1},       // refused on the first cell
        {"End End", 1, "14,60", 1},  // refused on the last cell
        {"Right Down Home", 1, "2,0", 0},
        {"Right Down PgDn", 2, "3,20", 0},  // the cell is kept
        {"Right Down PgDn PgUp", 1, "3,20", 0},
        {"PgUp", 2, "2,0", 0},  // either key turns the page
        {"PgDn PgDn", 1, "2,0", 0},
        {"F9 Ins \"x\" Backspace", 1, "2,0", 4},
    };
    for (const auto& c : cases) {
        SetUp();
        create("K", std::string("\"[\" F1 ") + c.keys, [&] {
            EXPECT_EQ(pageShown(), c.page) << c.keys;
            EXPECT_EQ(highlight(), c.cell) << c.keys;
        });
        EXPECT_EQ(bells(), c.bells) << c.keys;
    }
}

TEST_F(F1Screens, EnterTypesTheChosenNumberAndTheClosingBracket) {
    const struct {
        const char* before;
        const char* keys;
        const char* typed;  // the cells after the mode code
        std::size_t bells;
    } cases[] = {
        {"[", "Down Down Down Down Down Down Enter", "[7]", 0},
        {"[", "PgDn End Up Up Up Up Enter", "[100]", 0},
        {"[", "End Enter", "[52]", 0},
        {"[", "End Right Enter", "[53]", 0},
        {"[3,", "Right Enter", "[3,14]", 0},
        // Cells without a picture: page 2, column 60, rows 11-14 close the reference only.
        {"[", "Up Enter", "[]", 0},
        {"[", "PgDn End Up Up Up Enter", "[]", 0},
        {"[", "PgDn End Up Up Enter", "[]", 0},
        {"[", "PgDn End Up Enter", "[]", 0},
        // Two digits pending: "5" makes the third, "2" is refused, "]" closes.
        {"[12", "End Enter", "[125]", 1},
        {"[", "Esc", "[", 0},
    };
    for (const auto& c : cases) {
        SetUp();
        const std::string before = c.before;
        create("K", "\"" + before + "\" F1 " + c.keys, [&] {
            const std::string typed = c.typed;
            EXPECT_EQ(station->video().mode(), 4) << c.keys;
            EXPECT_EQ(text(10, 1, static_cast<int>(typed.size())), typed) << c.keys;
            EXPECT_EQ(cellColour(typed.size() + 1), 2) << c.keys;  // the cursor after them
        });
        EXPECT_EQ(bells(), c.bells) << c.before << " " << c.keys;
    }
}

// What the editor's screen is made of, to compare before and after a screen over it.
struct ScreenState {
    std::array<std::uint8_t, platform::kVideoRamSize> ram{};
    std::vector<platform::GraphicsTextCell> textLayer;
    std::uint8_t mode = 0, modeControl = 0, colourSelect = 0, videoModeControl = 0;
    platform::CursorPos cursor;
    platform::CursorShape shape;
    std::vector<std::string> dumps;  // the headless dump's text, attributes and image
    bool operator==(const ScreenState&) const = default;
};

TEST_F(F1Screens, ClosingGivesTheEditorScreenBackExactly) {
    const char* screens[] = {"F1 \"x\" Esc", "F1 End Right PgUp Esc"};
    const char* texts[] = {"\"AB[3]C\" Enter \"D\" Left Left", "\"XY[12,\""};
    for (const char* typed : texts)
        for (const char* keys : screens) {
            SetUp();
            auto snapshot = [&](ScreenState& s, const std::string& name) {
                const platform::Video& v = station->video();
                std::copy(v.ram().begin(), v.ram().end(), s.ram.begin());
                for (int r = 0; r < 25; ++r)
                    for (int c = 0; c < 40; ++c) s.textLayer.push_back(v.graphicsText(r, c));
                s.mode = v.mode();
                s.modeControl = v.modeControl();
                s.colourSelect = v.colourSelect();
                s.videoModeControl = console::console.videoModeControl;
                s.cursor = v.cursorPosition(0);
                s.shape = v.cursorShape();
                const auto dir = station->folder() / "dumps";
                std::filesystem::create_directories(dir);
                ASSERT_TRUE(headless::dumpScreen(station->machine(), dir, name));
                for (const char* ext : {".txt", ".attr", ".png"})
                    s.dumps.push_back(gm::test::fileText(dir / (name + ext)));
            };
            ScreenState before, after;
            bool opened = false;
            // A key of the last screen which opens it differently depending on the text: the
            // contents inside "[12,", the help after "[3]".
            createInSteps("K", {{typed, [&] { snapshot(before, "before"); }},
                                {"F1", [&] { opened = station->video().mode() == 3; }},
                                {std::string(keys).substr(3), [&] { snapshot(after, "after"); }}});
            EXPECT_TRUE(opened) << typed << " " << keys;
            EXPECT_EQ(before.mode, 4);
            EXPECT_EQ(before.colourSelect, 0x00);  // palette 0
            EXPECT_TRUE(before == after) << typed << " " << keys;
            EXPECT_EQ(before.dumps, after.dumps) << typed << " " << keys;
            EXPECT_EQ(before.cursor, after.cursor);
        }
}

}  // namespace
}  // namespace gm::message
