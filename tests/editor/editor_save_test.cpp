// Finishing and saving from create mode: the message file byte for byte, the table entry, the
// directory's selection, too-short texts, truncation and a full RAMDISK.

#include <gtest/gtest.h>

#include "data/code_marks.h"
#include "directories/message_directory.h"
#include "editor_station.h"
#include "store/ramdisk.h"

namespace gm::message {
namespace {

using testing::EditorStationTest;

// These tests type a new message in create mode, finish it with F5 or Ctrl-F10, and compare the
// message file, the table entry and the screen with what the keys should give. Most go through the
// fixture's create helper. The last two build their own station, because one starts from the
// message directory and the other needs the RAMDISK filled before the editor opens.
class EditorSave : public EditorStationTest {};

TEST_F(EditorSave, F5WritesTheRecordByteForByteAndEntersReviewMode) {
    create("AB", "\"AB\" Enter F5", [&] {
        EXPECT_EQ(text(8, 27, 11), "REVIEW MODE");
        EXPECT_EQ(text(23, 0, 40), " F2 - Edit          ESC - Exit          ");
        EXPECT_EQ(text(24, 0, 40), " F4 - Recreate      F9 - Send immediate ");
        EXPECT_EQ(text(8, 0, 9), "NAME - AB");
    });
    // Enter is stored as 0Dh, so the record is mode code, two letters, 0Dh and the end code 80h.
    EXPECT_EQ(fileBytes("AB.MSG"), std::string("\x97\x41\x42\x0D\x80", 5));
    ASSERT_EQ(entriesInUse(), 1u);
    const store::DirectoryEntry& e = store::messageTable.entries[0];
    EXPECT_EQ(store::entryFileName(e), "AB.MSG");
    EXPECT_TRUE(store::entryMarked(e));
    EXPECT_EQ(e.sortKey, '|');
    EXPECT_EQ(bells(), 0u);
}

TEST_F(EditorSave, ShortTextsAndEndCodes) {
    struct Case {
        const char* keys;
        std::optional<std::string> file;  // nullopt: nothing written
    };
    // The literals are split after \x97 because A and B are hex digits and would otherwise be read
    // as part of the escape.
    const Case cases[] = {
        {"\"A\" F5", std::nullopt},  // one content byte: F5 leaves
        {"\"A\" Ctrl-F10", std::string("\x97"
                                       "A\x80")},  // Ctrl-F10 saves three bytes
        {"Ctrl-F10", std::nullopt},                // no content at all
        {"F5", std::nullopt},
        {"\"AB\" F5", std::string("\x97"
                                  "AB\x80")},
        {"\"ABCD\" Left Left Ctrl-F10", std::string("\x97"
                                                    "AB\x80")},  // the rest is dropped
        {"\"AB\" Home F5", std::string("\x97"
                                       "AB\x80")},  // F5 goes to the end of the text first
        {"Left Ctrl-L \"AB\" F5", std::string("\x84"
                                              "AB\x80")},
        {"\"ABC\" Esc", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh station and an empty table, or an entry saved by an earlier case
        // would spoil the count below.
        SetUp();
        // The added Esc leaves review mode, which follows a save.
        create("SHORT", c.keys + std::string(" Esc"));
        EXPECT_EQ(fileBytes("SHORT.MSG"), c.file) << c.keys;
        EXPECT_EQ(entriesInUse(), c.file ? 1u : 0u) << c.keys;
    }
}

TEST_F(EditorSave, EveryWayOutReturnsToTheCaller) {
    // The saving case has to stay last, since the file check after the loop reads the station of
    // the final pass. It also needs its own Esc, because a save goes on to review mode.
    for (const char* keys : {"\"A\" F5", "\"ABC\" Esc", "Ctrl-F10", "\"ABC\" Ctrl-F10 Esc"}) {
        SetUp();
        EXPECT_TRUE(create("GONE", keys)) << keys;
    }
    EXPECT_EQ(fileBytes("GONE.MSG"), std::string("\x97"
                                                 "ABC\x80"));  // the last one saved
}

TEST_F(EditorSave, TruncationBlanksTheCellsAfterTheEnd) {
    // Typing fills cells 1 to 4 and leaves the cursor on 5; two Lefts bring it to 3. The end code
    // replaces C there, and D in cell 4 must go blank.
    create("CUT", "\"ABCD\" Left Left Ctrl-F10", [&] {
        EXPECT_EQ(cell(3), data::codeMark(0x80).standIn);
        EXPECT_EQ(cell(4), U' ');
        EXPECT_EQ(cell(5), U' ');
    });
}

TEST_F(EditorSave, TheDirectoryHasTheSavedMessageSelected) {
    bool returned = false;
    // Destroys the old station first; the assignment alone would construct the new one while the
    // old still exists.
    station.reset();
    station = std::make_unique<test::VirtualStation>("F1 \"bb\" Enter \"HI\" F5 Esc");
    std::filesystem::create_directories(station->folder() / "MESSAGE");
    for (const char* n : {"A", "C", "DD"})
        station->writeFile(std::string("MESSAGE/") + n + ".MSG",
                           "\x97"
                           "x\x80");
    // The three files must be on disk before this runs, as loadMessages fills the table the
    // directory shows.
    station->run([&] {
        store::clearRamDisk();
        store::resetAllocationPosition();
        store::loadMessages();
        directories::messageDirectory();
        returned = true;
    });
    EXPECT_FALSE(returned);  // the directory waits for its next key
    ASSERT_EQ(entriesInUse(), 4u);
    // A and C (one character) first, then BB before DD.
    EXPECT_EQ(store::entryFileName(store::messageTable.entries[2]), "BB.MSG");
    EXPECT_TRUE(store::entryMarked(store::messageTable.entries[2]));
    // Page row 2 is drawn on screen row 5, which the next two checks read.
    EXPECT_EQ(store::directoryCursor.pageRow, 2);
    EXPECT_EQ(station->row(5).substr(2, 2), "BB");
    EXPECT_EQ(station->attribute(5, 3), 0x20);  // the highlight
    EXPECT_EQ(fileBytes("BB.MSG"), std::string("\x97"
                                               "HI\x80"));
}

TEST_F(EditorSave, AFullRamDiskLeavesWithoutSaving) {
    bool returned = false;
    station.reset();
    std::vector<test::Step> steps;
    for (const char* k : {"A", "B", "F5"})
        steps.push_back([k](platform::Machine& m) { test::pressKey(m, k); });
    bool sawBox = false;
    // This step runs after F5 and samples the video mode before Enter answers the box: the box is
    // in text mode 3, while the editor draws in graphics mode 4.
    steps.push_back([&](platform::Machine& m) {
        sawBox = m.video().mode() == 3;
        test::pressKey(m, "Enter");
    });
    station = std::make_unique<test::VirtualStation>(std::move(steps));
    station->run([&] {
        // Starting from a cleared disk, the loop below marks blocks used until no free one is
        // found, so the save has nowhere to go.
        store::clearRamDisk();
        store::resetAllocationPosition();
        while (auto b = store::findFreeBlock()) store::markBlockUsed(*b);
        createMessage("FULL");
        returned = true;
    });
    EXPECT_TRUE(sawBox);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(fileBytes("FULL.MSG").has_value());
    EXPECT_EQ(entriesInUse(), 0u);
}

}  // namespace
}  // namespace gm::message
