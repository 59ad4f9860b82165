// Review mode: the stored copy in the text area, its keys, editing (F2) and recreating (F4) with
// their saves, and an emptied message deleted.

#include <gtest/gtest.h>

#include <chrono>

#include "data/code_marks.h"
#include "editor_station.h"

namespace gm::message {
namespace {

using testing::EditorStationTest;

class EditorReview : public EditorStationTest {
  protected:
    void SetUp() override {
        EditorStationTest::SetUp();
        addMessage("OLD", kOld);
    }
    static constexpr const char* kOld =
        "\x97"
        "AB\x80";
};

TEST_F(EditorReview, ShowsTheStoredMessageWithTheReviewLegend) {
    review("OLD", "", [&] {
        EXPECT_EQ(station->video().mode(), 4);
        EXPECT_EQ(text(8, 0, 10), "NAME - OLD");
        EXPECT_EQ(text(8, 27, 11), "REVIEW MODE");
        EXPECT_EQ(text(23, 0, 40), " F2 - Edit          ESC - Exit          ");
        EXPECT_EQ(text(24, 0, 40), " F4 - Recreate      F9 - Send immediate ");
        EXPECT_EQ(cell(0), data::codeMark(0x97).standIn);
        EXPECT_EQ(cell(1), U'A');
        EXPECT_EQ(cell(2), U'B');
        EXPECT_EQ(cell(3), data::codeMark(0x80).standIn);
        EXPECT_EQ(cell(4), U' ');
        for (std::size_t i = 0; i < 480; ++i) EXPECT_NE(cellColour(i), 2) << i;  // no cursor
    });
}

TEST_F(EditorReview, AMessageOverSeveralBlocksIsCopiedWhole) {
    std::string record = "\x97";
    for (int i = 0; i < 300; ++i) record += static_cast<char>('A' + i % 26);
    record += "\x80";
    addMessage("LONG", record);
    review("LONG", "", [&] {
        for (std::size_t i = 1; i <= 300; ++i)
            EXPECT_EQ(cell(i), static_cast<char32_t>(record[i])) << i;
        EXPECT_EQ(cell(301), data::codeMark(0x80).standIn);
    });
}

TEST_F(EditorReview, KeysOfReviewMode) {
    struct Case {
        const char* keys;
        bool left;  // the editor returned
        std::size_t bells;
    };
    const Case cases[] = {
        {"Esc", true, 0},       {"F3 Esc", true, 1},
        {"\"A\" Esc", true, 1}, {"F9 Esc Esc", true, 0},  // ESC at the sign number: review again
        {"F2 Esc", true, 0},    {"F4 Esc", true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(review("OLD", c.keys), c.left) << c.keys;
        EXPECT_EQ(bells(), c.bells) << c.keys;
        EXPECT_EQ(fileBytes("OLD.MSG"), kOld) << c.keys;
        EXPECT_EQ(entriesInUse(), 1u) << c.keys;
    }
}

TEST_F(EditorReview, F9AsksForTheSignAndEscShowsReviewModeAgain) {
    review("OLD", "F9", [&] {
        EXPECT_EQ(station->row(1).substr(25, 30), "**** MESSAGE TRANSMISSION ****");
        EXPECT_EQ(station->row(3).substr(5, 34), "Enter sign number or ESC to exit -");
    });
    SetUp();
    review("OLD", "F9 Esc", [&] {
        EXPECT_EQ(text(8, 27, 11), "REVIEW MODE");
        EXPECT_EQ(cell(2), U'B');
    });
}

TEST_F(EditorReview, F2EntersEditModeAtCellZero) {
    review("OLD", "F2", [&] {
        EXPECT_EQ(text(8, 27, 11), "EDIT MODE  ");
        EXPECT_EQ(text(23, 0, 40), " F1 - Help Screen   ESC - Exit w/o save ");
        EXPECT_EQ(cellColour(0), 2);
        EXPECT_EQ(cell(3), data::codeMark(0x80).standIn);  // the end code stays in the buffer
    });
    SetUp();
    // The end of the text is before the 80h: End goes there and Right is refused.
    review("OLD", "F2 End Right", [&] { EXPECT_EQ(cellColour(3), 2); });
    EXPECT_EQ(bells(), 1u);
}

TEST_F(EditorReview, F4ShowsCreateModeWithANewText) {
    review("OLD", "F4", [&] {
        EXPECT_EQ(text(8, 27, 11), "CREATE MODE");
        EXPECT_EQ(cell(0), data::codeMark(0x97).standIn);
        EXPECT_EQ(cellColour(1), 2);
        EXPECT_EQ(cell(2), U' ');
        EXPECT_EQ(cell(3), U' ');
    });
}

TEST_F(EditorReview, EditsAndTheirSaves) {
    struct Case {
        const char* keys;
        std::optional<std::string> file;  // nullopt: the message was deleted
        bool written;
    };
    const Case cases[] = {
        {"F2 F5", kOld, false},  // nothing changed: nothing written
        {"F2 Right Right F5", kOld, false},
        {"F4 Esc", kOld, false},  // recreate abandoned: the old message stays
        {"F2 Right \"Z\" Esc", kOld, false},
        {"F2 End \"C\" F5",
         std::string("\x97"
                     "ABC\x80"),
         true},
        {"F2 Right \"Z\" F5",
         std::string("\x97"
                     "ZB\x80"),
         true},  // three bytes before the 80h: kept
        {"F2 Right Ins \"X\" F5",
         std::string("\x97"
                     "XAB\x80"),
         true},
        {"F2 Right Right Ctrl-F10",
         std::string("\x97"
                     "A\x80"),
         true},
        {"F4 \"ZY\" F5",
         std::string("\x97"
                     "ZY\x80"),
         true},
        // F5 in edit mode: fewer than 3 bytes before the 80h is an empty message, deleted.
        {"F4 \"Z\" F5", std::nullopt, true},
        {"F2 Right Del F5", std::nullopt, true},
        {"F2 Right Ctrl-F10", std::nullopt, true},  // emptied: deleted
        {"F2 Right Del Del F5", std::nullopt, true},
        {"F4 F5", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SetUp();
        review("OLD", std::string(c.keys) + " Esc", {});
        if (c.file) {
            EXPECT_EQ(written("OLD.MSG"), c.written) << c.keys;
        }
        EXPECT_EQ(fileBytes("OLD.MSG"), c.file) << c.keys;
        EXPECT_EQ(entriesInUse(), c.file ? 1u : 0u) << c.keys;
        if (c.file) {
            const store::DirectoryEntry& e = store::messageTable.entries[0];
            EXPECT_EQ(store::entryFileName(e), "OLD.MSG") << c.keys;
        }
        EXPECT_EQ(bells(), 0u) << c.keys;
    }
}

TEST_F(EditorReview, F5DeletesAnEditedRecordWhoseLastPanelHasNoEnd) {
    // 97 41 80 shows nothing on the sign: its only panel lost its 0Dh.
    addMessage("CR",
               "\x97"
               "A\x0D\x80");
    review("CR", "F2 Right Right Del F5 Esc");
    EXPECT_FALSE(fileBytes("CR.MSG").has_value());
    EXPECT_EQ(entriesInUse(), 1u);  // OLD alone
    EXPECT_EQ(fileBytes("OLD.MSG"), kOld);
}

TEST_F(EditorReview, DelAndInsOnAFileWithoutItsEndCodeTakeCell479AsTheEnd) {
    // A file from outside: the mode code and 479 letters, no 80h. (The preview rings for a line
    // too long for the sign whenever it replays, so only Ins is checked for its refusal.)
    const std::string full = "\x97" + std::string(479, 'A');
    const std::string shortened = "\x97" + std::string(478, 'A') + "\x80";
    struct Case {
        const char* keys;
        std::string file;
        bool insertRefused;
    };
    const Case cases[] = {
        {"F2 Right Del F5", shortened, false},
        {"F2 End Del F5", shortened, false},  // End stops at the last cell
        {"F2 End Left Del F5", shortened, false},
        {"F2 Down Down Down Down Down Down Down Down Down Down Down Down Del F5", shortened, false},
        {"F2 Right Ins \"X\" F5", full, true},  // the text is full: nothing changed
        {"F2 Right Del Ins \"X\" F5", shortened, true},
        {"F2 Right Del Del Ins \"X\" F5",
         "\x97"
         "XA" +
             std::string(476, 'A') + "\x80",
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        addMessage("OUT", full);
        review("OUT", std::string(c.keys) + " Esc");
        EXPECT_EQ(station->machine().exitInfo(0).internalError, std::nullopt) << c.keys;
        EXPECT_EQ(fileBytes("OUT.MSG"), c.file) << c.keys;
        if (c.insertRefused) {
            EXPECT_EQ(bells(), 1u) << c.keys;
        }
    }
}

TEST_F(EditorReview, DeletingTheLastEntryMovesTheDirectoryCursorBack) {
    addMessage("A",
               "\x97"
               "x\x80");  // A sorts before OLD
    store::directoryCursor.pageRow = 1;
    review("OLD", "F2 Right Ctrl-F10");
    ASSERT_EQ(entriesInUse(), 1u);
    EXPECT_EQ(store::entryBaseName(store::messageTable.entries[0]), "A");
    EXPECT_EQ(store::directoryCursor.pageRow, 0);
    EXPECT_FALSE(fileBytes("OLD.MSG").has_value());
    EXPECT_EQ(fileBytes("A.MSG"), std::string("\x97"
                                              "x\x80"));
}

TEST_F(EditorReview, CtrlCEndsTheProgramFromEveryMode) {
    // The keys after Ctrl-C would leave, delete or save if it were passed over.
    for (const char* keys : {"Ctrl-C Esc", "F2 Right Ctrl-C Ctrl-F10", "F4 \"Z\" Ctrl-C F5 Esc"}) {
        SetUp();
        EXPECT_FALSE(review("OLD", keys)) << keys;
        EXPECT_EQ(station->video().mode(), 3) << keys;  // the quit path's text mode
        EXPECT_EQ(fileBytes("OLD.MSG"), kOld) << keys;
        EXPECT_EQ(bells(), 0u) << keys;
    }
}

}  // namespace
}  // namespace gm::message
