// Create and edit mode's keys: the cursor keys and their refusals, the entry rules at cell 0 and
// cell 479, insert and delete, and what the sign preview is handed.

#include <gtest/gtest.h>

#include <vector>

#include "data/code_marks.h"
#include "editor_station.h"

namespace gm::message {
namespace {

using testing::EditorStationTest;

class EditorKeys : public EditorStationTest {
  protected:
    // Keys for `n` content bytes, 0Dh in the odd cells and "A" in the even ones: each panel
    // holds one character, so no sign line fills up (a full line rings the bell).
    static std::string filler(int n) {
        std::string keys;
        for (int i = 1; i <= n; ++i) keys += i % 2 ? "Enter " : "\"A\" ";
        return keys;
    }

    // The cell drawn as the cursor (colour 2), or -1.
    int cursorCell() const {
        int found = -1;
        for (std::size_t i = 0; i < 480; ++i)
            if (cellColour(i) == 2) {
                if (found >= 0) return -2;  // two cursors
                found = static_cast<int>(i);
            }
        return found;
    }
};

TEST_F(EditorKeys, LeftThenDelIsRefusedAtCellZero) {
    create("K", "Left Del", [&] { EXPECT_EQ(cursorCell(), 0); });
    EXPECT_EQ(bells(), 1u);
}

TEST_F(EditorKeys, BackspaceInCellOneMovesToCellZeroAndBeeps) {
    create("K", "Backspace", [&] {
        EXPECT_EQ(cursorCell(), 0);
        EXPECT_EQ(cell(0), data::codeMark(0x97).standIn);  // nothing deleted
    });
    EXPECT_EQ(bells(), 1u);
}

TEST_F(EditorKeys, CursorKeysAreRefusedAtTheEdgesOfTheText) {
    struct Case {
        const char* keys;
        std::size_t bells;
        int cursor;
    };
    const Case cases[] = {
        {"Right", 1, 1},  // at the end of the text
        {"End", 1, 1},    // already there
        {"Del", 1, 1},    // nothing under the cursor
        {"Up", 1, 1},     // below cell 40
        {"Down", 1, 1},   // cell 41 is beyond the text
        {"Home", 0, 0},
        {"Home Home", 1, 0},
        {"Home Left", 1, 0},
        {"Home Right", 0, 1},
        {"Home End", 0, 1},
        {"\"AB\" Home Right Right", 0, 2},
        {"\"AB\" Backspace", 0, 2},  // B deleted: the cursor stands after the text
        {"Ctrl-[", 1, 1},            // the Esc character from another key
        {"F9", 1, 1},                // not a key of this mode
    };
    for (const Case& c : cases) {
        SetUp();
        create("K", c.keys, [&] { EXPECT_EQ(cursorCell(), c.cursor) << c.keys; });
        EXPECT_EQ(bells(), c.bells) << c.keys;
    }
}

TEST_F(EditorKeys, UpAndDownMoveARowWithinTheText) {
    const std::string row = filler(45);  // cells 1-45, cursor on 46
    create("K", row + " Up", [&] { EXPECT_EQ(cursorCell(), 6); });
    SetUp();
    create("K", row + " Up Down", [&] { EXPECT_EQ(cursorCell(), 46); });
    SetUp();
    create("K", row + " Left Down", [&] { EXPECT_EQ(cursorCell(), 45); });
    EXPECT_EQ(bells(), 1u);
}

TEST_F(EditorKeys, CellZeroTakesOnlyTheModeCodesAndTravelNotOnBirchOrCedar) {
    struct Case {
        char model;
        const char* key;
        bool accepted;
        std::uint8_t code;
    };
    const Case cases[] = {
        {'3', "Ctrl-F8", true, 0x97}, {'3', "Ctrl-H", true, 0x81},  {'3', "Ctrl-J", true, 0x82},
        {'3', "Ctrl-K", true, 0x83},  {'3', "Ctrl-L", true, 0x84},  {'3', "\"A\"", false, 0},
        {'3', "Enter", false, 0},     {'3', "Ctrl-F10", false, 0},  {'3', "Alt-T", false, 0},
        {'3', "Ctrl-Q", false, 0},    {'4', "Ctrl-F8", true, 0x97}, {'4', "Ctrl-H", false, 0},
        {'4', "Ctrl-L", false, 0},    {'6', "Ctrl-F8", true, 0x97}, {'6', "Ctrl-J", false, 0},
        {'6', "Ctrl-K", false, 0},    {'7', "Ctrl-K", true, 0x83},
    };
    for (const Case& c : cases) {
        SetUp();
        config::configuration.signModel = c.model;
        const std::string keys = std::string("Left ") + c.key;
        create("K", keys, [&] {
            EXPECT_EQ(cursorCell(), c.accepted ? 1 : 0) << keys << " on " << c.model;
            if (c.accepted) {
                EXPECT_EQ(cell(0), data::codeMark(c.code).standIn) << keys;
            }
        });
        EXPECT_EQ(bells(), c.accepted ? 0u : 1u) << keys << " on " << c.model;
    }
}

TEST_F(EditorKeys, TheLineRulesRefuseCodesTheSignCannotShow) {
    struct Case {
        int lines;
        const char* key;
        bool accepted;
    };
    const Case cases[] = {{2, "Ctrl-N", false},  {2, "Alt-N", false},  {3, "Ctrl-N", true},
                          {1, "Ctrl-F9", false}, {1, "Alt-F9", false}, {2, "Ctrl-F9", true},
                          {1, "Ctrl-B", false},  {2, "Ctrl-B", true}};
    for (const Case& c : cases) {
        SetUp();
        config::configuration.lineCount = static_cast<std::uint8_t>(c.lines);
        create("K", c.key, [&] { EXPECT_EQ(cursorCell(), c.accepted ? 2 : 1) << c.key; });
        EXPECT_EQ(bells(), c.accepted ? 0u : 1u) << c.key << " with " << c.lines << " lines";
    }
}

TEST_F(EditorKeys, PictureReferencesTakeAtMostThreeDigits) {
    create("K", "\"[123\"", [&] { EXPECT_EQ(cursorCell(), 5); });
    EXPECT_EQ(bells(), 0u);
    SetUp();
    create("K", "\"[1234\"", [&] { EXPECT_EQ(cursorCell(), 5); });
    EXPECT_EQ(bells(), 1u);
    SetUp();
    create("K", "\"A,\"", [&] { EXPECT_EQ(cursorCell(), 2); });  // "," outside brackets
    EXPECT_EQ(bells(), 1u);
}

TEST_F(EditorKeys, FourHundredSeventyEightContentBytesFillTheTextAndCell479TakesOnlyTheEnd) {
    const std::string full = filler(478);
    create("FULL", full + " \"B\" Enter Ctrl-F8 Ctrl-F9", [&] {
        EXPECT_EQ(cell(478), U'A');
        EXPECT_EQ(cell(479), U'\u263B');
        EXPECT_EQ(cursorCell(), 479);
    });
    EXPECT_EQ(bells(), 4u);
    SetUp();
    create("FULL", full + " Ctrl-F10");
    auto bytes = fileBytes("FULL.MSG");
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 480u);
    EXPECT_EQ(static_cast<std::uint8_t>((*bytes)[479]), 0x80);
    EXPECT_EQ((*bytes)[478], 'A');
}

TEST_F(EditorKeys, InsertModeRefusesAtFourHundredSeventyNineBytesAndTurnsOff) {
    const std::string full = filler(478);
    create("FULL", full + " Left Ins \"B\"", [&] {
        EXPECT_EQ(text(8, 17, 6), "      ");
        EXPECT_EQ(cell(478), U'A');
        EXPECT_EQ(cursorCell(), 478);
    });
    EXPECT_EQ(bells(), 1u);
}

TEST_F(EditorKeys, InsertAndDeleteMoveTheRestOfTheText) {
    struct Case {
        const char* keys;
        std::string record;
    };
    const Case cases[] = {
        {"\"AC\" Left Ins \"B\" End F5",
         "\x97"
         "ABC\x80"},
        {"\"AC\" Left Left Ins \"XY\" End F5",
         "\x97"
         "XYAC\x80"},
        {"\"ABC\" Left Left Del End F5",
         "\x97"
         "AC\x80"},
        {"\"ABCD\" Left Left Backspace End F5",
         "\x97"
         "ACD\x80"},
        {"\"AXC\" Left Left \"B\" End F5",
         "\x97"
         "ABC\x80"},  // overwrite
        // Ctrl-F10 in insert mode still ends the message where it stands.
        {"\"ABCD\" Left Ins Ctrl-F10",
         "\x97"
         "ABC\x80"},
    };
    for (const Case& c : cases) {
        SetUp();
        create("INS", c.keys);
        EXPECT_EQ(fileBytes("INS.MSG"), c.record) << c.keys;
        EXPECT_EQ(bells(), 0u) << c.keys;
    }
}

TEST_F(EditorKeys, DeleteBlanksTheCellTheLastByteCameFrom) {
    create("K", "\"ABC\" Left Left Del", [&] {
        EXPECT_EQ(cell(1), U'A');
        EXPECT_EQ(cell(2), U'C');
        EXPECT_EQ(cellColour(2), 2);
        EXPECT_EQ(cell(3), U' ');
        EXPECT_EQ(cell(4), U' ');
    });
}

// What the editor hands the interpreter: each stored byte, the byte under the cursor on Right,
// and after a cursor move the bytes before the cursor.
std::vector<std::string> handed;

TEST_F(EditorKeys, ThePreviewIsSteppedAndReplayedUpToTheCursor) {
    struct Case {
        const char* keys;
        std::vector<std::string> handed;
    };
    const Case cases[] = {
        {"\"AB\"", {"step 97", "step 41", "step 42"}},
        {"\"AB\" Left", {"step 97", "step 41", "step 42", "replay 97 41"}},
        {"\"AB\" Home Right", {"step 97", "step 41", "step 42", "step 97"}},
        {"\"AB\" Home End", {"step 97", "step 41", "step 42", "replay 97 41 42"}},
        {"\"AB\" Left Left", {"step 97", "step 41", "step 42", "replay 97 41", "replay 97"}},
        // Back at cell 0 nothing is replayed: the lines are cleared.
        {"\"AB\" Left Left Left", {"step 97", "step 41", "step 42", "replay 97 41", "replay 97"}},
        // A deletion replays nothing.
        {"\"AB\" Left Del", {"step 97", "step 41", "step 42", "replay 97 41"}},
    };
    for (const Case& c : cases) {
        SetUp();
        handed.clear();
        editorPreview.stepByte = [](SignPlayer&, std::uint8_t b) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X", b);
            handed.push_back(std::string("step ") + hex);
        };
        editorPreview.replay = [](SignPlayer&, std::span<const std::uint8_t> bytes) {
            std::string s = "replay";
            for (std::uint8_t b : bytes) {
                char hex[8];
                std::snprintf(hex, sizeof hex, " %02X", b);
                s += hex;
            }
            handed.push_back(s);
        };
        create("K", c.keys, [] {});
        EXPECT_EQ(handed, c.handed) << c.keys;
    }
}

}  // namespace
}  // namespace gm::message
