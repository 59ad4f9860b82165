// The main control menu's keys: items, refusals and repainting.

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/program_state.h"
#include "frame/main_menu.h"
#include "frame/startup.h"
#include "frame/station.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace gm::frame {
namespace {

using test::pressKey;
using test::Step;
using test::VirtualStation;

// The 28 spaces and the 24 characters of the title make 52, which is the number of columns topRow
// reads, so the two strings can be compared whole.
const std::string kMenuTitle = std::string(28, ' ') + "GLOWMARQUEE CONTROL MENU";

// A mark in the bottom-right cell, which the menu never paints: a repaint clears it.
constexpr std::size_t kMarkOffset = (24 * 80 + 79) * 2;
// Writes straight into video memory and so leaves the cursor and the transcript alone. Each cell
// takes two bytes, character first: (24 * 80 + 79) * 2 = 3998 is the character byte of the last
// cell.
void mark(platform::Machine& m) {
    m.video().poke(kMarkOffset, 'Z');
}
bool marked(platform::Machine& m) {
    return m.video().peek(kMarkOffset) == 'Z';
}
// Reads page 0, row 0, columns 0 to 51. Whatever stands to the right of the title is not part of a
// comparison.
std::string topRow(platform::Machine& m) {
    std::string row;
    for (int c = 0; c < 52; ++c) row += static_cast<char>(m.video().textChar(0, 0, c));
    return row;
}

// The step keeps the pointer, not a copy of the text, so the name must live until the station has
// run. String literals do.
Step key(const char* name) {
    return [name](platform::Machine& m) { pressKey(m, name); };
}

// Each case uses four stops of the program: Enter leaves the logo, the second step presses the key
// under test, the third looks at the result and F10 quits. The mark shows whether the menu was
// painted again, and the count of bells shows whether the key was refused.
TEST(MainMenu, RefusedKeysBeepWithoutRepaintAndItemsRepaint) {
    struct Case {
        const char* key;
        bool repainted;
        bool beeped;
    };
    const Case cases[] = {
        {"F7", false, true}, {"a", false, true},   {"Enter", false, true},    {"Esc", false, true},
        {"Up", false, true}, {"F11", false, true}, {"Shift-F2", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::size_t bellsBefore = 0, bellsAfter = 0;
        bool markKept = false;
        std::string top;
        VirtualStation s(std::vector<Step>{
            key("Enter"),
            [&](platform::Machine& m) {
                // The mark and the bell count must come before the key press, because the program
                // acts on the key only after this step has returned.
                mark(m);
                bellsBefore = m.bellTimes().size();
                pressKey(m, c.key);
            },
            [&](platform::Machine& m) {
                // This step runs at the next wait for a key, when the menu has finished with the
                // key under test.
                markKept = marked(m);
                bellsAfter = m.bellTimes().size();
                top = topRow(m);
                pressKey(m, "F10");
            },
        });
        test::giveConfiguration(s);
        int status = s.run([] { runStation(""); });
        EXPECT_EQ(status, ExitStatus::kQuit);
        EXPECT_EQ(markKept, !c.repainted);
        // The difference is compared, not the total, so bells rung before the menu was reached do
        // not count.
        EXPECT_EQ(bellsAfter - bellsBefore, c.beeped ? 1u : 0u);
        EXPECT_EQ(top, kMenuTitle);
    }
}

TEST(MainMenu, F2ToF5OpenTheirScreensAndEscRepaintsTheMenu) {
    struct Case {
        const char* key;
        const char* title;
    };
    const Case cases[] = {{"F2", "MESSAGE DIRECTORY"},
                          {"F3", "MESSAGE SEQUENCING"},
                          {"F4", "USER DEFINED GRAPHICS"},
                          {"F5", "MODEM COMMUNICATIONS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string inside, after;
        // The key is pressed from the menu, the third step reads the opened screen and leaves it
        // with Esc, and the fourth reads the menu that came back.
        VirtualStation s(std::vector<Step>{
            key("Enter"),
            key(c.key),
            [&](platform::Machine& m) {
                inside = topRow(m);
                pressKey(m, "Esc");
            },
            [&](platform::Machine& m) {
                after = topRow(m);
                pressKey(m, "F10");
            },
        });
        test::giveConfiguration(s);
        EXPECT_EQ(s.run([] { runStation(""); }), ExitStatus::kQuit);
        // The screen's title is only searched for in the 52 columns, so its position may change;
        // the menu's own row must match exactly.
        EXPECT_NE(inside.find(c.title), std::string::npos) << inside;
        EXPECT_EQ(after, kMenuTitle);
    }
}

// Esc in the configuration screen must lead back to the menu with no further key. The last step
// presses nothing, so the run ends there and its exit status is not checked.
TEST(MainMenu, F8LeftWithEscShowsTheMenuAtOnce) {
    std::string topAfter;
    std::uint8_t modeAfter = 0;
    std::size_t transcriptAtEsc = 0;
    // The steps are built before the station exists but need its transcript, so they go through
    // this pointer. It is set before run, which is when the steps are first called.
    VirtualStation* station = nullptr;
    VirtualStation s(std::vector<Step>{
        key("Enter"),
        key("F8"),
        [&](platform::Machine& m) {
            // Taken while the configuration screen waits, so whatever is written to the console
            // after Esc makes the transcript longer than this.
            transcriptAtEsc = station->transcript().size();
            pressKey(m, "Esc");
        },
        [&](platform::Machine& m) {
            topAfter = topRow(m);
            modeAfter = m.video().mode();
        },
    });
    station = &s;
    test::giveConfiguration(s);
    s.run([] { runStation(""); });
    EXPECT_EQ(topAfter, kMenuTitle);
    EXPECT_EQ(modeAfter, 3);
    EXPECT_EQ(s.transcript().size(), transcriptAtEsc);  // no progress marks, no logo text
}

// F5 saves in the configuration screen. The program then stops twice more: at the logo, in
// graphics mode 4, and after Enter at the menu.
TEST(MainMenu, F8SavedSetsUpTheLinkShowsTheLogoAndWaitsForAKey) {
    std::uint8_t modeAtLogo = 0;
    std::string topAfter;
    VirtualStation* station = nullptr;
    std::string marksAfterSave;
    VirtualStation s(std::vector<Step>{
        key("Enter"),
        key("F8"),
        key("F5"),
        [&](platform::Machine& m) {
            modeAtLogo = m.video().mode();
            // Copied while the logo waits, so that later output cannot follow the marks.
            marksAfterSave = station->transcript();
            pressKey(m, "Enter");
        },
        [&](platform::Machine& m) { topAfter = topRow(m); },
    });
    station = &s;
    test::giveConfiguration(s);
    // The logo file has to exist: without one the logo writes its own text to the console, and the
    // transcript would no longer end with the dots.
    s.writeFile("LOGO.PIC", std::string(7, '\0'));
    s.run([] { runStation(""); });
    EXPECT_EQ(modeAtLogo, 4);
    EXPECT_EQ(topAfter, kMenuTitle);
    // Progress 4, 8 and 9 again: a modem installation without MQ900.PN.
    ASSERT_GE(marksAfterSave.size(), 3u);
    // The size check above matters here: with fewer than three characters, the unsigned size() - 3
    // would wrap to a huge offset.
    EXPECT_EQ(marksAfterSave.substr(marksAfterSave.size() - 3), "...");
}

TEST(MainMenu, F10QuitsToDosInTextMode) {
    // F2 is there to be left unread. A menu still running after F10 would take it and open the
    // message directory.
    VirtualStation s("Enter F10 F2");
    test::giveConfiguration(s);
    int status = s.run([] { runStation(""); });
    EXPECT_EQ(status, ExitStatus::kQuit);
    EXPECT_EQ(s.machine().exitInfo(status).ended, "quit");
    EXPECT_EQ(s.video().mode(), 3);
    EXPECT_EQ(s.row(0), std::string(80, ' '));
}

// Screens given to the configuration item in place of the configuration screen.
FlagByte flagSeenByScreen = 0;
// Notes the flag as it was on entry before setting it, so the test sees what runConfigurationItem
// handed over and not the screen's own change.
void screenThatSaves() {
    flagSeenByScreen = dataChanged;
    dataChanged = kFlagSet;
}
void screenLeftWithEsc() {
    flagSeenByScreen = dataChanged;
}

TEST(MainMenu, ConfigurationSavedSetsUpTheLinkAndShowsTheLogoAgain) {
    resetProgramState();
    // The flag is set beforehand so that clearing it can be seen; with a clear flag at the start,
    // the check of flagSeenByScreen would prove nothing.
    dataChanged = kFlagSet;
    std::uint8_t modeAtKey = 0;
    bool returned = false;
    VirtualStation s(std::vector<Step>{[&](platform::Machine& m) {
        modeAtKey = m.video().mode();
        pressKey(m, "Enter");
    }});
    s.run([&] {
        restartStartupProgress();
        runConfigurationItem(&screenThatSaves);
        // Reached only if the item comes back to its caller. Ending the program inside the call
        // would leave it false.
        returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(flagSeenByScreen, kFlagClear);  // cleared before the screen
    EXPECT_EQ(modeAtKey, 4);                  // the logo waits for its key
    EXPECT_EQ(s.video().mode(), 3);
    // Progress 4, 8 and 9 again (a modem installation without MQ900.PN), then the logo's text.
    const std::string heading = "\r\n\n-- LOADING MQ900 Version 9528";
    // The 4 extra characters are the three dots and the line feed that opens the logo's text. The
    // rest of that text is not compared.
    EXPECT_EQ(s.transcript().substr(0, heading.size() + 4), heading + "...\n");
}

TEST(MainMenu, ConfigurationLeftUnchangedReturnsAtOnce) {
    resetProgramState();
    // A stale set flag, as an earlier save might leave it. If it were not cleared before the
    // screen, leaving with Esc would look like a save.
    dataChanged = kFlagSet;
    bool returned = false;
    VirtualStation s;  // no keys: a key wait would end the program
    s.run([&] {
        runConfigurationItem(&screenLeftWithEsc);
        returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(flagSeenByScreen, kFlagClear);
    // An empty transcript shows that neither the link's progress marks nor the logo's text was
    // written.
    EXPECT_EQ(s.transcript(), "");
}

}  // namespace
}  // namespace gm::frame
