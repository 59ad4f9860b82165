// The message directory through the headless front-end: paging, the cursor keys, create, rename
// and delete, on message files loaded as at start-up.

#include <gtest/gtest.h>

#include "console/console.h"
#include "message_station.h"
#include "platform/pc.h"

namespace gm::directories {
namespace {

using testing::MessageStationTest;

// Runs the message directory under a scripted keyboard and checks what is left on the screen, in
// the message table, in the cursor and on disk. A test first calls start, which builds the station
// and its folder, then adds message files to that folder, and then runs the directory, which loads
// the files into the store. Keys are read from the script until it runs out or the directory
// returns, and the asserts look at the state at that moment. Loops over several scripts repeat the
// whole sequence, because the tables and the cursor are global.
class MessageDirectory : public MessageStationTest {};

TEST_F(MessageDirectory, ListsThePageInThreeColumnsWithTheFirstCellSelected) {
    // With an empty script the run ends at the first wait for a key, so the asserts see the
    // freshly painted page.
    start("");
    addMessages(13);
    runDirectory();
    EXPECT_EQ(at(0, 70, 6), "Page 1");
    EXPECT_EQ(at(3, 2, 3), "M00");
    EXPECT_EQ(at(14, 2, 3), "M11");
    // A column holds 12 cells, so entry 12 opens the second one at row 3, column 2 + 26 = 28. The
    // end line takes the next free cell but begins one column further left, at 27.
    EXPECT_EQ(at(3, 28, 3), "M12");
    EXPECT_EQ(at(4, 27, 23), "----- End of List -----");
    EXPECT_TRUE(highlighted(0));
    EXPECT_EQ(highlightedCells(), 1);
    EXPECT_EQ(station->attribute(3, 3), 0x20);  // the name's cells take the highlight
    EXPECT_EQ(station->attribute(4, 3), 0x0E);
}

TEST_F(MessageDirectory, DateAndTimeOfTheFileWithTwoDigitYears) {
    start("");
    addMessage("OLD");
    // The lambda runs before the files are loaded, so the stamp it sets on disk is the one that
    // reaches the table. The 15 in the time stands for 30 seconds and the 25 in the date for 2005
    // - 1980.
    runDirectory([] {
        // 7 March 2005, 14:05:30
        auto h = dos::open(".\\MESSAGE\\OLD.MSG", dos::OpenMode::ReadWrite);
        ASSERT_TRUE(h);
        dos::setFileStamp(*h, {static_cast<std::uint16_t>(14 << 11 | 5 << 5 | 15),
                               static_cast<std::uint16_t>(25 << 9 | 3 << 5 | 7)});
        dos::close(*h);
    });
    // Name padded to 8 and a blank, date of 8 and a blank, time of 5: 23 characters.
    EXPECT_EQ(at(3, 2, 23), "OLD      03/07/05 14:05");
}

// A full page lets PgDn go on although no entry 36 exists; with fewer entries than a page, as in
// the CursorKeys cases, the same key beeps.
TEST_F(MessageDirectory, ExactlyOnePageThenPgDnShowsTheEndOfListAndNothingSelectable) {
    start("PgDn");
    addMessages(36);
    runDirectory();
    EXPECT_EQ(at(0, 75, 1), "2");
    EXPECT_EQ(at(3, 1, 23), "----- End of List -----");
    EXPECT_EQ(highlightedCells(), 0);
    EXPECT_EQ(station->bells(), 0u);
}

TEST_F(MessageDirectory, KeysOnAPageWithoutEntriesBeep) {
    // The first PgDn is accepted silently, so the single beep expected below belongs to the second
    // key.
    const char* scripts[] = {"PgDn PgDn", "PgDn End",   "PgDn Home", "PgDn Right",
                             "PgDn Down", "PgDn Enter", "PgDn F3"};
    for (const char* keys : scripts) {
        // The framework calls SetUp once per test, so the loop calls it again to clear the tables
        // and the cursor left by the previous script.
        SetUp();
        start(keys);
        addMessages(36);
        runDirectory();
        EXPECT_EQ(station->bells(), 1u) << keys;
        EXPECT_EQ(at(0, 75, 1), "2") << keys;
        EXPECT_EQ(highlightedCells(), 0) << keys;
    }
}

TEST_F(MessageDirectory, EndOnTheSecondPageSelectsItsLastEntry) {
    start("PgDn End");
    addMessages(40);
    runDirectory();
    EXPECT_EQ(at(0, 75, 1), "2");
    // Page 2 holds entries 36 to 39 in cells 0 to 3, so the last one stands on row 3 + 3 = 6 and
    // the end line on row 7.
    EXPECT_EQ(at(6, 2, 3), "M39");
    EXPECT_TRUE(highlighted(3));
    EXPECT_EQ(highlightedCells(), 1);
    EXPECT_EQ(at(7, 1, 23), "----- End of List -----");
    EXPECT_EQ(store::directoryCursor.pageTop, 36);
    EXPECT_EQ(store::directoryCursor.pageRow, 3);
}

// The four entries of page 2 fill part of its first column, so there is no cell 12 to move to and
// the selection stays.
TEST_F(MessageDirectory, RightFromTheFirstCellOfAShortColumnBeeps) {
    start("PgDn Right");
    addMessages(40);
    runDirectory();
    EXPECT_EQ(station->bells(), 1u);
    EXPECT_TRUE(highlighted(0));
}

TEST_F(MessageDirectory, UpAtTheFirstCellOfPageTwoSelectsTheLastCellOfPageOne) {
    start("PgDn Up");
    addMessages(40);
    runDirectory();
    EXPECT_EQ(at(0, 75, 1), "1");
    // Cell 35 is the last row of the third column: row 3 + 11 = 14, column 2 + 2 * 26 = 54.
    EXPECT_EQ(at(14, 54, 3), "M35");
    EXPECT_TRUE(highlighted(35));
    EXPECT_EQ(highlightedCells(), 1);
    EXPECT_EQ(station->bells(), 0u);
}

// The cell counts from the top of the page and pageTop is the table index of cell 0, so the
// selected entry is their sum: cell 0 with pageTop 36 is M36.
struct MoveCase {
    const char* keys;
    int messages;
    int cell;  // selected afterwards
    int pageTop;
    std::size_t bells;
};

TEST_F(MessageDirectory, CursorKeys) {
    // Right moves by 12 cells, so with 36 messages three of them go 0, 12, 24 and then beep.
    // Turning a page selects its first cell, which is why End PgDn PgUp comes back to cell 0 and
    // not to 35.
    const MoveCase cases[] = {
        {"Down Down", 13, 2, 0, 0},
        {"Right", 13, 12, 0, 0},
        {"Right", 12, 0, 0, 1},  // no entry in the next column
        {"Right Left", 30, 0, 0, 0},
        {"Right Right", 30, 24, 0, 0},
        {"Right Right Right", 36, 24, 0, 1},
        {"Left", 30, 0, 0, 1},
        {"Home", 30, 0, 0, 1},
        {"End Home", 30, 0, 0, 0},
        {"End", 30, 29, 0, 0},
        {"End End", 30, 29, 0, 1},
        {"End Down", 30, 29, 0, 1},  // Down at the last entry pages on, and there is no page 2
        {"End Down", 40, 0, 36, 0},
        {"Up", 5, 0, 0, 1},
        {"PgUp", 5, 0, 0, 1},
        {"PgDn", 5, 0, 0, 1},
        {"PgDn PgUp", 40, 0, 0, 0},
        {"End PgDn PgUp", 40, 0, 0, 0},
        {"F9", 5, 0, 0, 1},
        {"x", 5, 0, 0, 1},
    };
    for (const MoveCase& c : cases) {
        SetUp();
        start(c.keys);
        addMessages(c.messages);
        runDirectory();
        std::string what = std::string(c.keys) + " with " + std::to_string(c.messages);
        EXPECT_EQ(store::directoryCursor.pageRow, c.cell) << what;
        EXPECT_EQ(store::directoryCursor.pageTop, c.pageTop) << what;
        EXPECT_EQ(station->bells(), c.bells) << what;
        EXPECT_TRUE(highlighted(c.cell)) << what;
        // Together with the line above, this shows that the highlight of the cell left behind was
        // taken away.
        EXPECT_EQ(highlightedCells(), 1) << what;
    }
}

TEST_F(MessageDirectory, EscReturnsToTheCaller) {
    start("Down Esc");
    addMessages(3);
    // runDirectory gives true when the directory itself returned; a script that merely ran out
    // would give false.
    EXPECT_TRUE(runDirectory());
}

// At the key loop, the name prompts and the delete question alike, Ctrl-C leaves through the
// program's quit path (which clears the screen), not back into the directory.
TEST_F(MessageDirectory, CtrlCEndsTheProgram) {
    for (const char* keys : {"Ctrl-C", "F1 Ctrl-C", "F3 Ctrl-C", "F4 Ctrl-C"}) {
        SetUp();
        // The trailing Esc exposes a Ctrl-C that only drops back into the list: the directory
        // would then return and set the flag.
        start(std::string(keys) + " Esc");
        addMessages(2);
        bool returned = false;
        int status = station->run([&] {
            // The quit routine has to be installed inside the run and before the directory starts,
            // so this test drives the station itself instead of using runDirectory. It also needs
            // the exit status.
            pc::setBreakVector(&quitProgram);
            store::clearRamDisk();
            store::resetAllocationPosition();
            store::loadMessages();
            messageDirectory();
            returned = true;
        });
        EXPECT_FALSE(returned) << keys;
        EXPECT_EQ(status, ExitStatus::kQuit) << keys;
        EXPECT_EQ(station->row(0), std::string(80, ' ')) << keys;
        EXPECT_TRUE(fileExists("M00.MSG")) << keys;
        EXPECT_EQ(entriesInUse(), 2u) << keys;
    }
}

TEST_F(MessageDirectory, EnteringAgainStartsAtTheFirstCellWithTheFirstEntryMarked) {
    start("End Esc");
    addMessages(5);
    station->run([&] {
        store::clearRamDisk();
        store::resetAllocationPosition();
        store::loadMessages();
        messageDirectory();
        // The second call gets no keys, since End and Esc went to the first. The messages are not
        // loaded again, so the reset of cursor and mark has to come from entering the directory.
        messageDirectory();
    });
    EXPECT_EQ(store::directoryCursor.pageRow, 0);
    EXPECT_TRUE(store::entryMarked(store::messageTable.entries[0]));
    EXPECT_TRUE(highlighted(0));
}

// --- Delete ----------------------------------------------------------------------------------

TEST_F(MessageDirectory, DeletingTheOnlyMessageLeavesNoEntriesFound) {
    start("F4 y");
    addMessage("ONLY");
    runDirectory();
    EXPECT_EQ(at(3, 1, 24), "--- No Entries Found ---");
    EXPECT_FALSE(fileExists("ONLY.MSG"));
    EXPECT_EQ(entriesInUse(), 0u);
    // A full count of free blocks shows that the record's storage was given back along with the
    // table entry.
    EXPECT_EQ(store::ramDisk.freeBlockCount(), store::kBlockCount);
    EXPECT_EQ(highlightedCells(), 0);
    EXPECT_EQ(station->bells(), 0u);
}

TEST_F(MessageDirectory, DeleteAsksFirst) {
    // The script stops at the question, which leaves it on the screen to be read.
    start("F4");
    addMessage("KEEP");
    runDirectory();
    EXPECT_EQ(at(21, 10, 48), "DELETE SELECTED ITEM ... Are you sure (Y or N)? ");
}

TEST_F(MessageDirectory, NoKeepsTheMessage) {
    for (const char* keys : {"F4 n", "F4 N", "F4 Esc"}) {
        SetUp();
        start(keys);
        addMessage("KEEP");
        runDirectory();
        EXPECT_TRUE(fileExists("KEEP.MSG")) << keys;
        EXPECT_EQ(entriesInUse(), 1u) << keys;
        EXPECT_EQ(station->bells(), 1u) << keys;
        // The question must be wiped from its row after the refusal, or it would stay under the
        // list.
        EXPECT_EQ(at(21, 0, 79), std::string(79, ' ')) << keys;
    }
}

// The cursor keeps its cell if an entry moves up into it and otherwise steps back by one. With 37
// messages, deleting entry 36 empties page 2, so the cursor goes to cell 35 of page 1.
TEST_F(MessageDirectory, DeletingTheLastEntryMovesTheCursorBack) {
    struct {
        const char* keys;
        int messages;
        int cell, pageTop;
        const char* gone;
    } cases[] = {
        {"End F4 y", 5, 3, 0, "M04.MSG"},
        {"Down F4 y", 5, 1, 0, "M01.MSG"},    // the next entry moves up into the cell
        {"PgDn F4 y", 37, 35, 0, "M36.MSG"},  // the only entry of page 2
        {"PgDn End F4 y", 40, 2, 36, "M39.MSG"},
    };
    for (const auto& c : cases) {
        SetUp();
        start(c.keys);
        addMessages(c.messages);
        runDirectory();
        EXPECT_FALSE(fileExists(c.gone)) << c.keys;
        EXPECT_EQ(entriesInUse(), static_cast<std::size_t>(c.messages - 1)) << c.keys;
        EXPECT_EQ(store::directoryCursor.pageRow, c.cell) << c.keys;
        EXPECT_EQ(store::directoryCursor.pageTop, c.pageTop) << c.keys;
        EXPECT_TRUE(highlighted(c.cell)) << c.keys;
    }
}

TEST_F(MessageDirectory, AnEmptyDirectoryRefusesEditRenameAndDelete) {
    start("Enter F2 F3 F4 y");
    runDirectory();
    EXPECT_EQ(at(3, 1, 24), "--- No Entries Found ---");
    // Five keys ring four times, so the count is not simply one beep per key.
    EXPECT_EQ(station->bells(), 4u);
}

// --- Create ----------------------------------------------------------------------------------

TEST_F(MessageDirectory, CreateAsksForAName) {
    start("F1 \"new\"");
    addMessages(2);
    runDirectory();
    // While being typed the name keeps its lower case; it is matched and stored in capitals after
    // Enter.
    EXPECT_EQ(at(21, 0, 10), "NAME - new");
}

TEST_F(MessageDirectory, AnExistingNameAtCreateSelectsThatMessage) {
    start("F1 \"hello\" Enter Esc");  // Esc leaves the editor
    for (const char* n : {"A", "B", "HELLO", "HELLO2"}) addMessage(n);
    runDirectory();
    // An unchanged count shows that the typed name was matched to HELLO and no second entry was
    // made. HELLO2 stands behind it as a near match that must not be chosen.
    EXPECT_EQ(entriesInUse(), 4u);
    EXPECT_EQ(store::directoryCursor.pageRow, 2);
    EXPECT_TRUE(highlighted(2));
    EXPECT_EQ(at(5, 2, 5), "HELLO");
    EXPECT_TRUE(store::entryMarked(store::messageTable.entries[2]));
    EXPECT_EQ(station->bells(), 0u);
}

TEST_F(MessageDirectory, CreateWithNothingTypedGoesBackToTheList) {
    start("F1 Enter");
    addMessages(2);
    runDirectory();
    EXPECT_EQ(at(21, 0, 79), std::string(79, ' '));
    // An empty name counts as giving up, not as an error, so there is no beep.
    EXPECT_EQ(station->bells(), 0u);
    EXPECT_TRUE(highlighted(0));
}

TEST_F(MessageDirectory, AFullTableRefusesANewName) {
    // 64 messages fill the table. The refusal comes after Enter, once the name is known to be new,
    // and before a file is made.
    start("F1 \"new\" Enter");
    addMessages(64);
    runDirectory();
    EXPECT_EQ(at(21, 20, 32), "--- NO TABLE SPACE REMAINING ---");
    EXPECT_EQ(station->bells(), 1u);
    EXPECT_EQ(entriesInUse(), 64u);
    EXPECT_FALSE(fileExists("NEW.MSG"));
}

TEST_F(MessageDirectory, AFullTableStillOpensAnExistingName) {
    // The existing name is looked up before the check for space, so a full table does not block
    // it. Entry 40 lies on page 2, at 36 + 4.
    start("F1 \"m40\" Enter");
    addMessages(64);
    runDirectory();
    EXPECT_EQ(station->bells(), 0u);
    EXPECT_EQ(store::directoryCursor.pageTop, 36);
    EXPECT_EQ(store::directoryCursor.pageRow, 4);
}

// --- Rename ----------------------------------------------------------------------------------

TEST_F(MessageDirectory, RenameOntoAnExistingNameShowsTheError) {
    start("F3 \"b\" Enter");
    // The literal is split because a hex escape takes in the hex digits that follow it, and the f
    // of first would become part of the number.
    addMessage("A",
               "\x97"
               "first\x80");
    addMessage("B",
               "\x97"
               "second\x80");
    runDirectory();
    EXPECT_EQ(at(21, 0, 44), "ERROR - Unable to rename selected disk file.");
    EXPECT_EQ(station->bells(), 1u);
    EXPECT_TRUE(fileExists("A.MSG"));
    // After the failed rename both entries keep their names and places, in step with the files on
    // disk.
    EXPECT_EQ(store::entryFileName(store::messageTable.entries[0]), "A.MSG");
    EXPECT_EQ(store::entryFileName(store::messageTable.entries[1]), "B.MSG");
}

TEST_F(MessageDirectory, RenameMovesTheFileAndTheEntryAndTheCursorFollows) {
    start("F3 \"zz\" Enter");
    addMessage("A",
               "\x97"
               "first\x80");
    addMessage("B",
               "\x97"
               "second\x80");
    runDirectory();
    EXPECT_FALSE(fileExists("A.MSG"));
    EXPECT_TRUE(fileExists("ZZ.MSG"));
    // The table is sorted again after a rename: ZZ goes behind B, so the entry moves from index 0
    // to 1 and takes the mark and the cursor with it.
    EXPECT_EQ(store::entryFileName(store::messageTable.entries[0]), "B.MSG");
    EXPECT_EQ(store::entryFileName(store::messageTable.entries[1]), "ZZ.MSG");
    EXPECT_TRUE(store::entryMarked(store::messageTable.entries[1]));
    EXPECT_FALSE(store::entryMarked(store::messageTable.entries[0]));
    EXPECT_EQ(store::directoryCursor.pageRow, 1);
    EXPECT_TRUE(highlighted(1));
    EXPECT_EQ(at(4, 2, 2), "ZZ");
    EXPECT_EQ(at(21, 0, 79), std::string(79, ' '));
}

TEST_F(MessageDirectory, RenameKeepsTheDateTimeAndRecord) {
    start("F3 \"zz\" Enter");
    addMessage("A",
               "\x97"
               "first\x80");
    store::DirectoryEntry loaded{};
    station->run([&] {
        store::clearRamDisk();
        store::resetAllocationPosition();
        store::loadMessages();
        // A copy is taken between loading and the directory, since the table entry itself changes
        // during the run. The hook of runDirectory would come too early, before the load.
        loaded = store::messageTable.entries[0];
        messageDirectory();
    });
    const store::DirectoryEntry& renamed = store::messageTable.entries[0];
    EXPECT_EQ(store::entryFileName(renamed), "ZZ.MSG");
    EXPECT_EQ(renamed.time, loaded.time);
    EXPECT_EQ(renamed.date, loaded.date);
    // The same first block shows that the record stays where it is in the store and is not written
    // anew.
    EXPECT_EQ(renamed.firstBlock, loaded.firstBlock);
}

TEST_F(MessageDirectory, RenameWithNothingTypedChangesNothing) {
    start("F3 Enter");
    addMessage("A");
    runDirectory();
    EXPECT_TRUE(fileExists("A.MSG"));
    // As with create, Enter on an empty name leaves quietly and clears the prompt.
    EXPECT_EQ(station->bells(), 0u);
    EXPECT_EQ(at(21, 0, 79), std::string(79, ' '));
}

}  // namespace
}  // namespace gm::directories
