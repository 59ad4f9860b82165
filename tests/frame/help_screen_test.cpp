// The help screen: what it shows and how its keys lead back to the menu.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "console/program_state.h"
#include "frame/station.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace gm::frame {
namespace {

using test::pressKey;
using test::Step;
using test::VirtualStation;

constexpr std::size_t kUnpaintedCell = (24 * 80 + 79) * 2;  // a cell the help screen never paints

std::string titleOf(platform::Machine& m) {
    std::string row;
    for (int c = 0; c < 80; ++c) row += static_cast<char>(m.video().textChar(0, 0, c));
    return row.substr(row.find_first_not_of(' '), 28);
}

struct Seen {
    std::string title;
    bool marked;
    std::size_t bells;
};

// The logo's key, F1, then `keys` one by one; what the screen shows after each.
std::vector<Seen> afterEachKey(const std::vector<const char*>& keys) {
    std::vector<Seen> seen;
    std::vector<Step> steps{[](platform::Machine& m) { pressKey(m, "Enter"); },
                            [](platform::Machine& m) { pressKey(m, "F1"); }};
    for (const char* k : keys) {
        steps.push_back([k, &seen](platform::Machine& m) {
            if (!seen.empty())
                seen.back() = {titleOf(m), m.video().peek(kUnpaintedCell) == 'Z',
                               m.bellTimes().size()};
            m.video().poke(kUnpaintedCell, 'Z');
            seen.push_back({});
            pressKey(m, k);
        });
    }
    steps.push_back([&seen](platform::Machine& m) {
        seen.back() = {titleOf(m), m.video().peek(kUnpaintedCell) == 'Z', m.bellTimes().size()};
    });
    VirtualStation s(steps);
    test::giveConfiguration(s);
    s.run([] { runStation(""); });
    return seen;
}

const std::string kHelp = "GLOWMARQUEE USER HELP SCREEN";
const std::string kMenu = "GLOWMARQUEE CONTROL MENU    ";

TEST(HelpScreen, F1IsIgnored) {
    auto seen = afterEachKey({"F1", "F1"});
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.title, kHelp);
        EXPECT_TRUE(s.marked);
        EXPECT_EQ(s.bells, 0u);
    }
}

TEST(HelpScreen, AnItemKeyRunsItsItemDirectly) {
    auto seen = afterEachKey({"F5"});  // communications: its screen waits for the next key
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "MODEM COMMUNICATIONS        ");
    EXPECT_FALSE(seen[0].marked);
    EXPECT_EQ(seen[0].bells, 0u);
}

TEST(HelpScreen, EnterBeepsAndReturnsToTheMenu) {
    auto seen = afterEachKey({"Enter"});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, kMenu);
    EXPECT_EQ(seen[0].bells, 1u);
}

TEST(HelpScreen, OtherExtendedKeysBeepAndLeaveTheHelpScreenShownForTheMenu) {
    // Up has no item: a beep, the help screen stays. The menu then reads the keys: Enter beeps
    // (no repaint), F7 beeps, F1 paints the help screen again, Esc returns to the menu.
    auto seen = afterEachKey({"Up", "Enter", "F7", "F1", "Esc"});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].title, kHelp);
    EXPECT_TRUE(seen[0].marked);
    EXPECT_EQ(seen[0].bells, 1u);
    EXPECT_EQ(seen[1].title, kHelp);
    EXPECT_TRUE(seen[1].marked);
    EXPECT_EQ(seen[1].bells, 2u);
    EXPECT_TRUE(seen[2].marked);
    EXPECT_EQ(seen[2].bells, 3u);
    EXPECT_EQ(seen[3].title, kHelp);
    EXPECT_FALSE(seen[3].marked);
    EXPECT_EQ(seen[3].bells, 3u);
    EXPECT_EQ(seen[4].title, kMenu);
    EXPECT_EQ(seen[4].bells, 4u);
}

// The runs of cells in `attribute` on a row, as text.
std::vector<std::string> runsIn(platform::Machine& m, int row, std::uint8_t attribute) {
    std::vector<std::string> runs;
    std::string run;
    for (int c = 0; c <= 80; ++c) {
        if (c < 80 && m.video().textAttr(0, row, c) == attribute) {
            run += static_cast<char>(m.video().textChar(0, row, c));
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    return runs;
}

TEST(HelpScreen, ShowsTheVersionInWhiteAndTheHighlightedWords) {
    std::map<int, std::vector<std::string>> green, labels;
    std::vector<std::string> white24, blue24;
    VirtualStation s(std::vector<Step>{
        [](platform::Machine& m) { pressKey(m, "Enter"); },
        [](platform::Machine& m) { pressKey(m, "F1"); },
        [&](platform::Machine& m) {
            for (int row = 4; row <= 22; row += 2) {
                green[row] = runsIn(m, row, 0x0A);
                labels[row] = runsIn(m, row, 0x60);
            }
            white24 = runsIn(m, 24, 0x0F);
            blue24 = runsIn(m, 24, 0x1F);
        },
    });
    test::giveConfiguration(s);
    s.run([] { runStation(""); });
    using V = std::vector<std::string>;
    EXPECT_EQ(green[4], V{"HELP"});
    EXPECT_EQ(green[6], V{"message"});
    EXPECT_EQ(green[8], V{"sequence"});
    EXPECT_EQ(green[10], V{"user graphics"});
    EXPECT_EQ(green[12], (V{"setup", "communications"}));
    EXPECT_EQ(green[14], V{});
    EXPECT_EQ(green[16], V{});
    EXPECT_EQ(green[18], V{"sign configuration"});
    EXPECT_EQ(green[20], V{"system date or time"});
    EXPECT_EQ(green[22], (V{"exit", "Return to DOS"}));
    EXPECT_EQ(labels[4], V{" F1  - "});
    EXPECT_EQ(labels[16], V{});  // F7 in light red on black
    EXPECT_EQ(labels[22], V{" F10 - "});
    EXPECT_EQ(white24, V{"Version 9528        "});
    EXPECT_EQ(blue24, V{" Press any key to continue "});
}

}  // namespace
}  // namespace gm::frame
