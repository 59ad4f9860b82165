// SEQUENCE EDITING through the headless front-end: the screen, the values of the sequence opened,
// the editing keys with their refusals, the fields' order, the list of current messages, and the
// errors of the save.

#include <gtest/gtest.h>

#include "console/console.h"
#include "sequence_station.h"

namespace gm::directories {
namespace {

using testing::padded;

// Runs the sequence editor from the directory, where F1 opens it empty in create mode and Enter
// opens the selected sequence in edit mode. Scripts then type into DATE, TIME, SIGN and MESSAGES,
// which follow each other in a ring. F5 checks the fields in that order and stops at the first bad
// one, putting the cursor there; otherwise it saves. The asserts read the field cells, the cursor,
// the bell, the changed flag and the sequence files. Global state is reset for each script by
// calling SetUp in the loops.
class SequenceEditor : public testing::SequenceStationTest {};

TEST_F(SequenceEditor, ScreenTextAndAttributes) {
    start("F1");
    runDirectory();
    EXPECT_EQ(at(0, 32, 16), "SEQUENCE EDITING");
    EXPECT_EQ(at(4, 10, 8), " DATE - ");
    EXPECT_EQ(at(6, 10, 8), " TIME - ");
    EXPECT_EQ(at(8, 10, 8), " SIGN - ");
    EXPECT_EQ(at(14, 0, 34), " - - - - MESSAGE SEQUENCE - - - - ");
    // The band over the messages starts at column 0, the three field labels at column 10.
    for (int row : {4, 6, 8, 14}) EXPECT_EQ(station->attribute(row, row == 14 ? 0 : 10), 0x1F);
    // DATE is selected: its record of 7 cells in light red, the others yellow.
    for (int c = 19; c < 26; ++c) EXPECT_EQ(station->attribute(4, c), 0x0C) << c;
    EXPECT_EQ(station->attribute(4, 26), 0x07);
    for (int c = 19; c < 26; ++c) EXPECT_EQ(station->attribute(6, c), 0x0E) << c;
    // SIGN has a shorter record than DATE and TIME, four cells from 19 to 22, so column 23 is back
    // to the normal colour.
    for (int c = 19; c < 23; ++c) EXPECT_EQ(station->attribute(8, c), 0x0E) << c;
    EXPECT_EQ(station->attribute(8, 23), 0x07);
    EXPECT_EQ(station->attribute(16, 0), 0x0E);
    EXPECT_EQ(station->attribute(19, 79), 0x0E);
    EXPECT_EQ(station->attribute(21, 0), 0x0C);
    EXPECT_EQ(station->row(23),
              "      <CR> - Select next field                                                  ");
    EXPECT_EQ(station->row(24),
              "      F5 - Enter new sequence data              ESC - Exit without any changes  ");
    EXPECT_EQ(station->attribute(23, 0), 0x0B);
    // The FIELD FORMATS box, black on cyan.
    EXPECT_EQ(station->row(2).substr(46 * 1), " ╔══════ FIELD FORMATS ═══════╗   ");
    const char* inner[] = {"                            ", " DATE - MM/DD  -or-         ",
                           "        ON  -or-  OFF  -or- ", "        day - (MON TUE WED  ",
                           "           THU FRI SAT SUN) ", " TIME - hh:mm (24 hour)     ",
                           " SIGN - x or xx (1-20)      ", " MESSAGES - Valid names not ",
                           "   over 8 characters with   ", "   comma or space seperator "};
    // Each inner text is 28 wide; with two borders and a blank on either side the box covers the
    // 32 columns from 46 to 77.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(raw(3 + k, 46, 32), std::string(" \xBA") + inner[k] + "\xBA ") << k;
    EXPECT_EQ(raw(13, 46, 32), " \xC8" + std::string(28, '\xCD') + "\xBC ");
    for (int row = 2; row <= 13; ++row) {
        EXPECT_EQ(station->attribute(row, 46), 0x30) << row;
        EXPECT_EQ(station->attribute(row, 77), 0x30) << row;
    }
    EXPECT_EQ(station->attribute(2, 78), 0x07);
    // The cursor waits on DATE's first editable cell, shown.
    EXPECT_EQ(cursor().row, 4);
    // The record starts at column 19 with a blank that cannot be edited, so typing begins at 20.
    EXPECT_EQ(cursor().column, 20);
    EXPECT_LT(station->video().cursorShape().start & 0x18, 0x18);
}

TEST_F(SequenceEditor, EditModeShowsTheSelectedSequence) {
    // Keyword sequences sort before dated ones, so Down is needed to reach the January entry.
    start("Down Enter");
    addSequence("$MON0800.S01", std::string("A\0", 2));
    addSequence("01050805.S07", std::string("WELCOME,SALE_1\0", 15));
    runDirectory();
    EXPECT_EQ(at(0, 32, 16), "SEQUENCE EDITING");
    // The name 01050805.S07 is taken apart into date 01/05, time 8:05 and sign 7. The date keeps
    // its leading zeros, the hour and the sign show a blank instead.
    EXPECT_EQ(raw(4, 19, 7), " 01/05 ");
    EXPECT_EQ(raw(6, 19, 7), "  8:05 ");
    EXPECT_EQ(raw(8, 19, 4), "  7 ");
    EXPECT_EQ(recordArea(), padded("WELCOME,SALE_1", 320));
    EXPECT_EQ(sequenceEditor.editMode, 'E');
    // Filling the fields from the record does not count as a change; the flag waits for an editing
    // key.
    EXPECT_FALSE(isSet(dataChanged));
}

TEST_F(SequenceEditor, KeywordsShowWithTheirUnderlineAsABlank) {
    start("Enter");
    addSequence("$ON_0700.S12", std::string("A\0", 2));
    runDirectory();
    EXPECT_EQ(raw(4, 19, 7), " ON    ");
    EXPECT_EQ(raw(6, 19, 7), "  7:00 ");
    EXPECT_EQ(raw(8, 19, 4), " 12 ");
}

TEST_F(SequenceEditor, AnEmptyListOpensEditModeWithOnlyTheSeparators) {
    // Unlike the message directory, which refuses Enter on an empty list, this one opens the
    // editor, and in edit mode.
    start("Enter");
    runDirectory();
    EXPECT_EQ(at(0, 32, 16), "SEQUENCE EDITING");
    EXPECT_EQ(raw(4, 19, 7), "   /   ");
    EXPECT_EQ(raw(6, 19, 7), "   :   ");
    EXPECT_EQ(raw(8, 19, 4), "    ");
    EXPECT_EQ(sequenceEditor.editMode, 'E');
}

// What DATE's five cells and its spare cell hold after `keys` typed in create mode.
TEST_F(SequenceEditor, EditingKeysAndTheirRefusals) {
    // The cursor may stand on the spare cell at column 25, but typing, Ins and Del are refused
    // there. After 12345 and two Lefts it is at 23: Ins pushes 4 and 5 to the right, so the 5
    // lands in the spare cell and gives 123 45, while Del pulls the 5 over the 4 and gives 1235.
    const struct {
        const char* keys;
        const char* cells;  // columns 20-25
        int cursorColumn;
        std::size_t bells;
    } cases[] = {
        {"\"123\"", "123   ", 23, 0},
        {"\"abc\"", "ABC   ", 23, 0},
        {"\"123456\"", "12345 ", 25, 1},
        {"\"12345\" Right", "12345 ", 25, 1},
        {"Left", "      ", 20, 1},
        {"Backspace", "      ", 20, 1},
        {"Right Right \"x\"", "  X   ", 23, 0},
        {"Right Left", "      ", 20, 0},
        {"\"12\" Backspace", "1     ", 21, 0},
        {"\"12345\" Left Left Del", "1235  ", 23, 0},
        {"\"12345\" Left Left Ins", "123 45", 23, 0},
        {"\"12345\" Del", "12345 ", 25, 1},
        {"\"12345\" Ins", "12345 ", 25, 1},
        {"\"1\" F1", "1     ", 21, 1},
        {"\"1\" Up", "1     ", 21, 1},
        {"\"1\" Ctrl-J", "1\n    ", 22, 0},  // any character is taken, even a control
    };
    for (const auto& c : cases) {
        SetUp();
        start(std::string("F1 ") + c.keys);
        runDirectory();
        // Six cells are compared, one more than can be typed into, so that a character pushed into
        // the spare cell is seen.
        EXPECT_EQ(raw(4, 20, 6), c.cells) << c.keys;
        EXPECT_EQ(cursor().row, 4) << c.keys;
        EXPECT_EQ(cursor().column, c.cursorColumn) << c.keys;
        EXPECT_EQ(station->bells(), c.bells) << c.keys;
        // Create mode sets dataChanged from the start; edit mode below shows what keys set it.
        for (int col = 19; col < 26; ++col) EXPECT_EQ(station->attribute(4, col), 0x0C) << c.keys;
    }
}

TEST_F(SequenceEditor, OnlyChangingKeysSetDataChanged) {
    const struct {
        const char* keys;
        bool changed;
    } cases[] = {
        {"Right Left", false}, {"Enter Tab Shift-Tab", false}, {"\"1\"", true}, {"Del", true},
        {"Ins", true},         {"Right Backspace", true},
    };
    for (const auto& c : cases) {
        SetUp();
        // Opening with Enter matters here: create mode sets the flag at once and would hide which
        // keys set it. Moving within a field or between fields leaves it clear.
        start(std::string("Enter ") + c.keys);
        addSequence("$MON0800.S01", std::string("A\0", 2));
        runDirectory();
        EXPECT_EQ(isSet(dataChanged), c.changed) << c.keys;
    }
}

TEST_F(SequenceEditor, EnterTabAndShiftTabMoveBetweenTheFields) {
    // The ring has four fields, so four Tabs come back to DATE, and Shift-Tab from DATE goes
    // straight to MESSAGES. That field starts at column 0, having no label in front of it.
    const struct {
        const char* keys;
        int row, column;  // the cursor, on the field's first editable cell
    } cases[] = {
        {"Enter", 6, 20},           {"Tab Tab", 8, 20},   {"Enter Enter Enter", 16, 0},
        {"Tab Tab Tab Tab", 4, 20}, {"Shift-Tab", 16, 0}, {"Shift-Tab Shift-Tab", 8, 20},
    };
    for (const auto& c : cases) {
        SetUp();
        start(std::string("F1 ") + c.keys);
        runDirectory();
        EXPECT_EQ(cursor().row, c.row) << c.keys;
        EXPECT_EQ(cursor().column, c.column) << c.keys;
        EXPECT_EQ(station->attribute(c.row, c.column), 0x0C) << c.keys;
        // The field left is yellow again.
        if (c.row != 4 && c.row != 16) {
            // DATE cannot be checked when it is itself selected, nor when MESSAGES is, because the
            // list of current messages then covers row 4.
            EXPECT_EQ(station->attribute(4, 20), 0x0E) << c.keys;
        }
    }
}

TEST_F(SequenceEditor, MessagesShowTheCurrentMessagesOverTheTopRowsAndPutThemBack) {
    // Shift-Tab reaches MESSAGES, the shot saves the screen while the list is up, and Enter goes
    // on to DATE. One run therefore shows both the list and the rows put back.
    start("F1 Shift-Tab shot=list Enter");
    // With LONGNAME this makes 13 messages, so the second column of the list holds the last three.
    for (int i = 0; i < 12; ++i) addMessage("MSG" + std::to_string(10 + i));
    addMessage("LONGNAME");
    runDirectory();
    // After Enter the top rows are back: the title, the box.
    EXPECT_EQ(at(0, 32, 16), "SEQUENCE EDITING");
    EXPECT_EQ(raw(4, 46, 2), " \xBA");
    EXPECT_EQ(station->attribute(4, 46), 0x30);
    EXPECT_EQ(cursor().row, 4);

    std::ifstream shot(station->dumps() / "list.txt");
    std::vector<std::string> rows;
    for (std::string line; std::getline(shot, line);) rows.push_back(line);
    // The checks below index the rows directly, so a short or absent dump has to stop the test
    // here.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], padded("                      ---------- CURRENT MESSAGES ----------", 80));
    EXPECT_EQ(rows[1], std::string(80, ' '));
    // Table order: by length, then by name; ten rows a column, columns 10 apart.
    EXPECT_EQ(rows[2].substr(0, 18), "MSG10     MSG20   ");
    // The second column begins with the eleventh message, MSG20. LONGNAME comes last although L
    // sorts before M, because the shorter names go first.
    EXPECT_EQ(rows[3].substr(0, 18), "MSG11     MSG21   ");
    EXPECT_EQ(rows[4].substr(0, 18), "MSG12     LONGNAME");
    EXPECT_EQ(rows[11].substr(0, 10), "MSG19     ");
    EXPECT_EQ(rows[13], std::string(80, ' '));
    // The list covers rows 0 to 13; the band on row 14 belongs to the editor and must remain.
    EXPECT_EQ(rows[14].substr(0, 9), " - - - - ");
}

TEST_F(SequenceEditor, CurrentMessagesColours) {
    start("F1 Shift-Tab");
    addMessage("HELLO");
    runDirectory();
    EXPECT_EQ(station->attribute(0, 0), 0x02);
    EXPECT_EQ(station->attribute(0, 79), 0x02);
    EXPECT_EQ(station->attribute(1, 0), 0x0A);
    EXPECT_EQ(station->attribute(2, 0), 0x0A);
    // The list's colour reaches the right edge of row 13, its last row.
    EXPECT_EQ(station->attribute(13, 79), 0x0A);
    EXPECT_EQ(at(2, 0, 5), "HELLO");
    EXPECT_EQ(station->attribute(14, 0), 0x1F);  // the band below stays
    EXPECT_EQ(cursor().row, 16);
    EXPECT_EQ(cursor().column, 0);
    // The second row of the field is red over its full width as well, since the record runs on
    // from row 16 without margins.
    for (int c = 0; c < 80; ++c) EXPECT_EQ(station->attribute(17, c), 0x0C) << c;
}

TEST_F(SequenceEditor, InvalidFieldsShowTheirErrorAndSelectTheField) {
    const struct {
        const char* keys;
        const char* error;
        int row, column;
    } cases[] = {
        {"F5", "INVALID DATE ***", 4, 20},
        {"\"2/30\" F5", "INVALID DATE ***", 4, 20},
        {"\"1/5\" Enter \"0830\" F5", "INVALID TIME ***", 6, 20},
        {"\"SUN\" Enter \"8:\" Enter \"21\" F5", "INVALID SIGN ***", 8, 20},
        {"\"ON\" Enter \":30\" Enter \"7\" Enter \"OK,ABCDEFGHI\" F5",
         "UNDEFINED OR INVALID MESSAGE DATA ****", 16, 11},
        {"\"ON\" Enter \":30\" Enter \"7\" Enter \"OK AB.C\" F5",
         "UNDEFINED OR INVALID MESSAGE DATA ****", 16, 5},
    };
    for (const auto& c : cases) {
        SetUp();
        start(std::string("F1 ") + c.keys);
        // HELLO is the one message on disk, yet OK is not the name complained about; the error
        // concerns the form of a name, not whether a message has it.
        addMessage("HELLO");
        runDirectory();
        const std::string error = std::string("*** ERROR - ") + c.error;
        EXPECT_EQ(at(21, 20, error.size()), error) << c.keys;
        EXPECT_EQ(station->bells(), 1u) << c.keys;
        EXPECT_EQ(cursor().row, c.row) << c.keys;
        EXPECT_EQ(cursor().column, c.column) << c.keys;
        EXPECT_EQ(station->attribute(c.row, c.column), 0x0C) << c.keys;
        // A failed save leaves the flag set, so the typed data still counts as unsaved.
        EXPECT_TRUE(isSet(dataChanged)) << c.keys;
        EXPECT_EQ(sequenceFiles(), 0u) << c.keys;
        // MESSAGES shows the current messages again.
        if (c.row == 16) {
            EXPECT_EQ(at(2, 0, 5), "HELLO") << c.keys;
        }
    }
}

TEST_F(SequenceEditor, EachErrorReplacesTheOneBefore) {
    start("F1 \"ON\" Enter \":30\" Enter \"7\" Enter \"%\" F5 Tab \"2/30\" F5");
    runDirectory();
    // The whole row is compared because the first error text is longer than the second and its
    // tail would otherwise remain. Tab leads from MESSAGES round to DATE, where 2/30 is typed over
    // ON.
    EXPECT_EQ(at(21, 0, 80), padded(std::string(20, ' ') + "*** ERROR - INVALID DATE ***", 80));
    EXPECT_EQ(station->bells(), 2u);
}

TEST_F(SequenceEditor, EditingGoesOnAtTheOffendingCell) {
    // The ninth character refused; Del takes it away and F5 saves.
    start("F1 \"ON\" Enter \":30\" Enter \"7\" Enter \"OK,ABCDEFGHI\" F5 Del F5");
    runDirectory();
    // The parts left out are filled in for the file name: ON becomes $ON_, :30 becomes 0030 and 7
    // becomes S07. The record is the 11 typed characters and a NUL, 12 bytes.
    EXPECT_EQ(fileBytes("$ON_0030.S07"), std::string("OK,ABCDEFGH\0", 12));
}

TEST_F(SequenceEditor, EscAndF10LeaveWithoutSaving) {
    for (const char* key : {"Esc", "F10"}) {
        SetUp();
        // The four fields are filled in validly, so it is the leaving key and not a failed check
        // that keeps the file from being written.
        start(std::string("F1 \"1/5\" Enter \"8:00\" Enter \"1\" Enter \"A\" ") + key);
        runDirectory();
        EXPECT_EQ(sequenceFiles(), 0u) << key;
        EXPECT_EQ(entriesInUse(), 0u) << key;
        EXPECT_EQ(at(0, 31, 18), "MESSAGE SEQUENCING") << key;
    }
}

// In the directory, in the editor and at the duplicate question alike, Ctrl-C leaves through the
// program's quit path, and nothing is saved.
TEST_F(SequenceEditor, CtrlCEndsTheProgram) {
    // The last script enters the day, time and sign of the sequence already there, so F5 stops at
    // the duplicate question. Its record B differs from the stored A, which would reveal an
    // overwrite.
    for (const char* keys : {"Ctrl-C", "F1 \"1\" Ctrl-C", "Enter Shift-Tab \"X\" Ctrl-C",
                             "F1 \"MON\" Enter \"8:\" Enter \"1\" Enter \"B\" F5 Ctrl-C"}) {
        SetUp();
        // If Ctrl-C went back to the list instead of quitting, the added Esc would make the
        // directory return and the flag below would be set.
        start(std::string(keys) + " Esc");
        addSequence("$MON0800.S01", std::string("A\0", 2));
        bool returned = false;
        int status = station->run([&] {
            // The quit routine is installed on the station before the directory runs, as Ctrl-C
            // has to reach it from whichever prompt is open.
            pc::setBreakVector(&quitProgram);
            store::clearRamDisk();
            store::resetAllocationPosition();
            store::loadSequences();
            sequenceDirectory();
            returned = true;
        });
        EXPECT_FALSE(returned) << keys;
        EXPECT_EQ(status, ExitStatus::kQuit) << keys;
        EXPECT_EQ(station->row(0), std::string(80, ' ')) << keys;
        EXPECT_EQ(fileBytes("$MON0800.S01"), std::string("A\0", 2)) << keys;
        // The count catches a sequence saved under another name, which the check of the old file's
        // bytes would miss.
        EXPECT_EQ(sequenceFiles(), 1u) << keys;
    }
}

}  // namespace
}  // namespace gm::directories
