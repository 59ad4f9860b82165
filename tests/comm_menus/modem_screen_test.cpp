// MODEM COMMUNICATIONS: the screen, its moves and refusals, editing and deleting entries with
// the file's bytes, a file that cannot be written; SERIAL COMMUNICATIONS' refusals.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "comm/sign_directory.h"
#include "comm_station.h"
#include "console/program_state.h"
#include "link_station.h"

namespace gm::comm {
namespace modem_screen_test {

using test::attr;
using test::cells;
using test::directoryImage;
using test::key;
using test::keys;
using test::LinkStation;
using test::pressKey;
using test::readStationFile;
using test::Step;
using VirtualStation = test::LinkStation;

// Where the first of an entry's 16 number cells stands on the screen.
struct EntryCell {
    int row, column;
};
// The entries stand in two columns of ten, both on rows 6 to 15. Sign 3 is at row 8, column 18;
// sign 11 is back at row 6, column 52. Numbers outside 1 to 20 are not checked.
EntryCell placeOf(int sign) {
    return sign <= 10 ? EntryCell{5 + sign, 18} : EntryCell{sign - 5, 52};
}
// Returns the full 16 cells with their trailing blanks, which is why the expected texts are padded
// to 16.
std::string shownEntry(platform::Video& v, int sign) {
    const EntryCell p = placeOf(sign);
    return cells(v, p.row, p.column, 16);
}
// The attribute over the entry and the cell before it, or 0 when they differ.
std::uint8_t entryColour(platform::Video& v, int sign) {
    const EntryCell p = placeOf(sign);
    // The cell to the left counts too, so a highlight that misses it gives 0 rather than a colour.
    const std::uint8_t a = attr(v, p.row, p.column - 1);
    for (int c = p.column; c < p.column + 16; ++c)
        if (attr(v, p.row, c) != a) return 0;
    return a;
}
// Returns the one entry in the selection colour 0xA0, 0 when there is none and -1 when there are
// several. Once found is -1 a further match leaves it so, since -1 also tests as true.
int highlighted(platform::Video& v) {
    int found = 0;
    for (int k = 1; k <= 20; ++k)
        if (entryColour(v, k) == 0xA0) found = found ? -1 : k;
    return found;
}

// Past the logo, F5, then `then`, each step when the program next wants a key.
std::vector<test::WaitStep> toCommunications(std::vector<Step> then) {
    std::vector<test::WaitStep> all{
        test::pastLogo(),
        test::when(test::shows(0, 28, "GLOWMARQUEE CONTROL MENU"), {"F5"}),
    };
    // Behind the main menu there is no screen text to wait for: each step runs at the next look
    // for a key, when the program has dealt with the keys before it. A step therefore sees the
    // effect of the previous step, not of its own keys.
    auto always = [](platform::Machine&) { return true; };
    for (auto& st : then) all.push_back(test::when(always, std::move(st)));
    return all;
}

// Runs the station; the last step should leave with Esc and F10.
int runModem(LinkStation& s, std::vector<Step>, const std::string& file = "") {
    // An empty `file` writes nothing, so the station starts with no MQ900.PN at all, which is not
    // the same as starting with a file of zero bytes.
    if (!file.empty()) s.writeFile("MQ900.PN", file);
    return s.run();
}

// The screen is copied into locals during the run and compared afterwards, so a mismatch can't
// keep the step from pressing the keys that leave the program.
TEST(ModemScreen, ShowsTheDirectoryInItsColours) {
    std::string title, head, rowSix, footer23, footer24, entry1, entry2, entry11, entry3;
    std::uint8_t c1 = 0, c2 = 0, titleColour = 0, headColour = 0;
    // The steps are built before the station they ask about exists. They capture this pointer by
    // reference, and it must be set after construction and before the run.
    LinkStation* sp = nullptr;
    VirtualStation s(toCommunications({
        [&](platform::Machine& m) {
            auto& v = m.video();
            title = cells(v, 0, 30, 20);
            titleColour = attr(v, 0, 30);
            head = cells(v, 4, 10, 24) + "|" + cells(v, 4, 44, 24);
            headColour = attr(v, 4, 10);
            rowSix = cells(v, 6, 11, 6) + "|" + cells(v, 6, 45, 6);
            footer23 = test::shownRow(sp->machine(), 23);
            footer24 = test::shownRow(sp->machine(), 24);
            entry1 = shownEntry(v, 1);
            entry2 = shownEntry(v, 2);
            entry3 = shownEntry(v, 3);
            entry11 = shownEntry(v, 11);
            c1 = entryColour(v, 1);
            c2 = entryColour(v, 2);
            keys({"Esc", "F10"})(m);
        },
    }));
    sp = &s;
    std::string file = directoryImage({"555-0101", "", std::string("55\x07", 3)});
    // Entry 11 starts at byte 10 * 16 = 160 and is the first of the right-hand column. Its number
    // fills the 16 characters exactly, so a display that cut or padded it would show.
    file.replace(10 * 16, 16, "1-800-555-0199-7");
    EXPECT_EQ(runModem(s, {}, file), ExitStatus::kQuit);
    EXPECT_EQ(title, "MODEM COMMUNICATIONS");
    EXPECT_EQ(titleColour, 0x0B);
    // The line-drawing bytes are in code page 437: corner, tee, horizontals, corner. The string is
    // 24 characters long, the width read for each heading.
    const std::string oneHead = "\xDA SIGN \xC2\xC4\xC4\xC4 NUMBER \xC4\xC4\xC4\xC4\xBF";
    EXPECT_EQ(head, oneHead + "|" + oneHead);
    EXPECT_EQ(headColour, 0x0A);
    EXPECT_EQ(rowSix, "  1 - | 11 - ");
    EXPECT_EQ(footer23.substr(14, 9), "F2 - Edit");
    EXPECT_EQ(footer23.substr(35, 20), "F9 - Connect to sign");
    EXPECT_EQ(footer24.substr(14, 11), "F4 - Delete");
    EXPECT_EQ(footer24.substr(35, 24), "ESC- Return to MAIN Menu");
    EXPECT_EQ(entry1, "555-0101        ");
    EXPECT_EQ(entry2, "unassigned      ");
    EXPECT_EQ(entry3, std::string("55\x07", 3) + std::string(13, ' '));  // a glyph, no bell
    EXPECT_EQ(entry11, "1-800-555-0199-7");
    // Entry 1 is selected when the screen opens, so it has the selection colour and entry 2 the
    // ordinary one.
    EXPECT_EQ(c1, 0xA0);
    EXPECT_EQ(c2, 0x0E);
    EXPECT_EQ(s.bells(), 0u);
}

// Each case starts a new station with entry 1 selected, goes to its starting entry with `before`,
// then presses the key under test. A refused key must leave the selection where it was and beep
// once.
TEST(ModemScreen, MovesAndTheirRefusals) {
    struct Case {
        std::vector<const char*> before;
        const char* key;
        int expected;
        bool beeps;
    };
    // Right and Left move by ten: four Downs lead from 1 to 5, and Right then goes to 15. Up and
    // Down run through the numbers across the columns but don't wrap at 1 or 20.
    const Case cases[] = {
        {{}, "Down", 2, false},
        {{}, "Up", 1, true},
        {{"Down", "Down", "Down", "Down"}, "Right", 15, false},
        {{"Down", "Down", "Down", "Down", "Right"}, "Right", 15, true},
        {{"Down", "Down", "Down", "Down", "Right"}, "Left", 5, false},
        {{}, "Left", 1, true},
        {{}, "End", 20, false},
        {{"End"}, "Home", 1, false},
        {{"End"}, "Down", 20, true},
        {{"Right", "Up"}, "Up", 9, false},  // 11 up is 10, then 9
        {{}, "x", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::size_t bellsBefore = 0, bellsAfter = 0;
        int shown = 0;
        LinkStation* sp = nullptr;
        VirtualStation s(toCommunications({
            keys(c.before),
            [&](platform::Machine& m) {
                // The count is taken just before the key, so a beep from the `before` keys would
                // not be charged to it. The result is read one step later, once the program has
                // handled the key.
                bellsBefore = sp->bells();
                pressKey(m, c.key);
            },
            [&](platform::Machine& m) {
                bellsAfter = sp->bells();
                shown = highlighted(m.video());
                keys({"Esc", "F10"})(m);
            },
        }));
        sp = &s;
        EXPECT_EQ(runModem(s, {}), ExitStatus::kQuit);
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(bellsAfter - bellsBefore, c.beeps ? 1u : 0u);
    }
}

// Each case edits entry 3 of a directory that starts with no file, so that a save can be told from
// no save by whether the file exists afterwards.
TEST(ModemScreen, EditWritesTheFileAtOnceAndEscLeavesTheEntry) {
    struct Case {
        const char* what;
        std::vector<const char*> typed;
        std::string shown;      // entry 3 afterwards
        std::string fileEntry;  // entry 3 in the file; "-" for no file written
    };
    const Case cases[] = {
        {"typed", {"\"555-0123\"", "Enter"}, "555-0123        ", "555-0123        "},
        {"w becomes W", {"\"9w55\"", "Enter"}, "9W55            ", "9W55            "},
        {"Esc", {"\"555\"", "Esc"}, "unassigned      ", "-"},
        {"Enter without a change", {"Enter"}, "unassigned      ", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string during, after;
        std::uint8_t editColour = 0, afterColour = 0;
        // Two Downs lead from entry 1 to entry 3 and F2 opens it. The next step runs with the
        // field open and still untouched, which is the moment to read its look.
        std::vector<Step> steps{keys({"Down", "Down", "F2"}),
                                [&](platform::Machine& m) {
                                    during = shownEntry(m.video(), 3);
                                    editColour = entryColour(m.video(), 3);
                                    keys(c.typed)(m);
                                },
                                [&](platform::Machine& m) {
                                    after = shownEntry(m.video(), 3);
                                    afterColour = entryColour(m.video(), 3);
                                    keys({"Esc", "F10"})(m);
                                }};
        VirtualStation s(toCommunications(steps));
        EXPECT_EQ(runModem(s, {}), ExitStatus::kQuit);
        // Opening the field clears the word "unassigned" from the screen and changes the colour to
        // 0x0C. After Enter or Esc the selection colour must be back.
        EXPECT_EQ(during, std::string(16, ' '));
        EXPECT_EQ(editColour, 0x0C);
        EXPECT_EQ(after, c.shown);
        EXPECT_EQ(afterColour, 0xA0);
        const bool written = std::filesystem::exists(s.folder() / "MQ900.PN");
        if (c.fileEntry == "-") {
            EXPECT_FALSE(written);
        } else {
            ASSERT_TRUE(written);
            const std::string file = readStationFile(s, "MQ900.PN");
            // The whole directory is written even when one entry changed: 20 entries of 16 bytes
            // are 320.
            ASSERT_EQ(file.size(), 320u);
            // Entry 3 starts at byte (3 - 1) * 16 = 32. The two entries before it must be blanks,
            // because "unassigned" is only a display text and does not belong in the file.
            EXPECT_EQ(file.substr(32, 16), c.fileEntry);
            EXPECT_EQ(file.substr(0, 32), std::string(32, ' '));
        }
    }
}

// Three Dels remove the three digits of 555, and Enter accepts the blank field. Entry 2 is there
// to show that clearing the first entry doesn't shift or touch the next.
TEST(ModemScreen, AnEntryEditedToBlanksShowsUnassignedAndTheFileHoldsBlanks) {
    std::string after;
    VirtualStation s(toCommunications({
        keys({"F2", "Del", "Del", "Del", "Enter"}),
        [&](platform::Machine& m) {
            after = shownEntry(m.video(), 1);
            keys({"Esc", "F10"})(m);
        },
    }));
    EXPECT_EQ(runModem(s, {}, directoryImage({"555", "556"})), ExitStatus::kQuit);
    EXPECT_EQ(after, "unassigned      ");
    EXPECT_EQ(readStationFile(s, "MQ900.PN"), directoryImage({"", "556"}));
}

// Y clears the entry and saves, while N and Esc must leave the file's bytes as they were. A key
// that is no answer beeps and leaves the question open.
TEST(ModemScreen, DeleteAsksAndClearsOnlyOnYes) {
    struct Case {
        const char* what;
        std::vector<const char*> answer;  // one key a step: a refused key empties the buffer
        std::string fileAfter;
        std::size_t bells;
    };
    const std::string before = directoryImage({"555", "556"});
    const Case cases[] = {
        {"yes", {"y"}, directoryImage({"", "556"}), 0},
        {"no after a refused key", {"x", "N"}, before, 1},
        {"Esc", {"Esc"}, before, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string question, rowsAfter;
        LinkStation* sp = nullptr;
        std::vector<Step> steps{key("F4"), [&](platform::Machine& m) {
                                    // The question is read and its first answer pressed in the
                                    // same step, because the question is on the screen only until
                                    // it is answered. The 48 cells include the blank after the
                                    // question mark.
                                    question = test::shownRow(sp->machine(), 21).substr(15, 48);
                                    pressKey(m, c.answer[0]);
                                }};
        // Further answers get a step each: x is refused with one bell, and N is pressed when the
        // program looks for a key again.
        for (std::size_t i = 1; i < c.answer.size(); ++i) steps.push_back(key(c.answer[i]));
        steps.push_back([&](platform::Machine& m) {
            rowsAfter = test::shownRow(sp->machine(), 19) + test::shownRow(sp->machine(), 20) +
                        test::shownRow(sp->machine(), 21);
            keys({"Esc", "F10"})(m);
        });
        VirtualStation s(toCommunications(steps));
        sp = &s;
        EXPECT_EQ(runModem(s, {}, before), ExitStatus::kQuit);
        EXPECT_EQ(question, "DELETE SELECTED ITEM ... Are you sure (Y or N)? ");
        // Rows 19 to 21 are 3 * 80 = 240 cells, and they must be blank again whichever way the
        // question was answered.
        EXPECT_EQ(rowsAfter, std::string(240, ' '));
        EXPECT_EQ(readStationFile(s, "MQ900.PN"), c.fileAfter);
        EXPECT_EQ(s.bells(), c.bells);
    }
}

// Without a file entry 1 is unassigned, so F4 has nothing to delete. A blank row 21, where the
// question would stand, together with one bell shows the refusal.
TEST(ModemScreen, DeletingAnUnassignedEntryBeepsWithoutAQuestion) {
    std::string status;
    LinkStation* sp = nullptr;
    VirtualStation s(toCommunications({
        key("F4"),
        [&](platform::Machine& m) {
            status = test::shownRow(sp->machine(), 21);
            keys({"Esc", "F10"})(m);
        },
    }));
    sp = &s;
    EXPECT_EQ(runModem(s, {}), ExitStatus::kQuit);
    EXPECT_EQ(status, std::string(80, ' '));
    EXPECT_EQ(s.bells(), 1u);
}

TEST(ModemScreen, AFileThatCannotBeWrittenIsSaidSoUntilTheNextKeyAndTheEntryStays) {
    std::string note, afterKey, shown;
    LinkStation* sp = nullptr;
    VirtualStation s(toCommunications({
        [&](platform::Machine& m) {
            // The mode is changed from a step because the file has to exist first, and runModem
            // writes it only after these steps are built. A failing ASSERT here returns from this
            // step alone, not from the test.
            ASSERT_EQ(::chmod((sp->folder() / "MQ900.PN").c_str(), 0444), 0);
            keys({"F2", "\"777\"", "Enter"})(m);
        },
        [&](platform::Machine& m) {
            note = test::shownRow(sp->machine(), 21);
            shown = shownEntry(m.video(), 1);
            pressKey(m, "Down");
        },
        [&](platform::Machine& m) {
            afterKey = test::shownRow(sp->machine(), 21);
            keys({"Esc", "F10"})(m);
        },
    }));
    sp = &s;
    const std::string before = directoryImage({"555"});
    EXPECT_EQ(runModem(s, {}, before), ExitStatus::kQuit);
    EXPECT_EQ(note.substr(0, 45), "--- SIGN DIRECTORY NOT SAVED: write-protected");
    // The edit stays in memory although the save failed: the screen shows 777 while the file still
    // holds 555. The note on row 21 goes with the next key, here Down.
    EXPECT_EQ(shown, "777             ");
    EXPECT_EQ(afterKey, std::string(80, ' '));
    EXPECT_EQ(readStationFile(s, "MQ900.PN"), before);
}

TEST(ModemScreen, AnUnassignedOrUndiallableEntryIsRefusedBeforeDialling) {
    // The literal is in two parts because a hex escape takes in as many hex digits as follow:
    // written together, the A of ATH would become part of \x1b. The string is the six bytes 5, 5,
    // Esc, A, T, H.
    for (const std::string& entry : {std::string(""), std::string("55\x1b"
                                                                  "ATH",
                                                                  6)}) {
        std::string status, calling;
        LinkStation* sp = nullptr;
        VirtualStation s(toCommunications({
            key("F9"),
            [&](platform::Machine& m) {
                status = test::shownRow(sp->machine(), 21);
                calling = test::shownRow(sp->machine(), 19);
                keys({"Esc", "F10"})(m);
            },
        }));
        sp = &s;
        EXPECT_EQ(runModem(s, {}, directoryImage({entry})), ExitStatus::kQuit);
        // An entry with a control byte is refused with the same message as an empty one. Row 19
        // staying blank and the single bell show that F9 went no further.
        EXPECT_EQ(status.substr(0, 39), "No phone number input for selected sign");
        EXPECT_EQ(calling, std::string(80, ' '));
        EXPECT_EQ(s.bells(), 1u);
    }
}

}  // namespace modem_screen_test
}  // namespace gm::comm
