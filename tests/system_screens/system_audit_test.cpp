// SYSTEM AUDIT: the counts and free memory it shows, its frame, and its keys.

#include <gtest/gtest.h>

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

// What one visit to the screen leaves for checking: the 25 rows as first drawn, the bells rung up
// to the return, and the menu's top row afterwards.
struct Seen {
    std::vector<std::string> rows;
    std::size_t bells = 0;
    std::string topAfter;
};

// Start-up, F6, then `keys` one by one (the last must leave the screen); then F10.
Seen audit(void (*files)(VirtualStation&), std::vector<const char*> keys = {"Enter"}) {
    Seen seen;
    // The steps need the station, which cannot exist until they are handed to it. They capture
    // this pointer by reference, and it is filled in before run() calls the first of them.
    VirtualStation* station = nullptr;
    std::vector<Step> steps{[](platform::Machine& m) { pressKey(m, "Enter"); },
                            [](platform::Machine& m) { pressKey(m, "F6"); }};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // `i` and `key` are copied because the loop is over by the time the step runs; the rest is
        // captured by reference and outlives the run.
        steps.push_back([&, i, key = keys[i]](platform::Machine& m) {
            // The first key has not been pressed yet, so this is the screen as it opened.
            if (i == 0) {
                for (int r = 0; r < 25; ++r) seen.rows.push_back(station->row(r));
            }
            pressKey(m, key);
        });
    }
    // Runs when the program next wants a key after the last of `keys`, by which time the screen
    // must have been left. F10 then quits, which gives the kQuit status expected below.
    steps.push_back([&](platform::Machine& m) {
        seen.bells = m.bellTimes().size();
        seen.topAfter = station->row(0);
        pressKey(m, "F10");
    });
    VirtualStation s(std::move(steps));
    station = &s;
    test::giveConfiguration(s);
    files(s);
    EXPECT_EQ(s.run([] { runStation(""); }), ExitStatus::kQuit);
    return seen;
}

void noFiles(VirtualStation&) {}

void oneOfEach(VirtualStation& s) {
    // The folders come first, because writeFile() does not make them.
    std::filesystem::create_directories(s.folder() / "MESSAGE");
    std::filesystem::create_directories(s.folder() / "SEQUENCE");
    std::filesystem::create_directories(s.folder() / "pictures");
    // The literal is split after \x97 because a hex escape takes in every hex digit that follows,
    // and A and B are hex digits. The length 5 covers 97 41 42 0D 80.
    s.writeFile("MESSAGE/SALE.MSG", std::string("\x97"
                                                "AB\x0D\x80",
                                                5));
    // The explicit length keeps the zero byte after the name, which a plain C string would drop.
    s.writeFile("SEQUENCE/$ON_.S01", std::string("SALE\0", 5));
    // A 33-byte header of blanks starting with '*', followed by 20 bytes of 7F: 53 bytes in the
    // file.
    std::string graphic(33, ' ');
    graphic[0] = '*';
    s.writeFile("pictures/USER105.PIX", graphic + std::string(20, '\x7F'));
}

TEST(SystemAudit, AnEmptyStoreShowsNothingHeldAndAllMemoryFree) {
    Seen seen = audit(noFiles);
    ASSERT_EQ(seen.rows.size(), 25u);
    const char* expected[] = {
        "╔════════════════════════════════════════╗", "║    --- SYSTEM AUDIT INFORMATION ---    ║",
        "║                                        ║", "║    SOFTWARE VERSION - Version 9528     ║",
        "║                                        ║", "║    NUMBER OF MESSAGES      - 0         ║",
        "║    NUMBER OF SEQUENCES     - 0         ║", "║    NUMBER OF USER GRAPHICS - 0         ║",
        "║                                        ║", "║    FREE MEMORY - 262144 bytes          ║",
        "║                                        ║", "║         Press <CR> to continue         ║",
        "╚════════════════════════════════════════╝",
    };
    // The box is 42 columns wide and centred: 19 + 42 + 19 = 80. Its 13 lines fill rows 4 to 16,
    // so row r is compared with expected[r - 4].
    for (int r = 4; r <= 16; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(seen.rows[static_cast<std::size_t>(r)],
                  std::string(19, ' ') + expected[r - 4] + std::string(19, ' '));
    }
    // The rows just above and below must be blank, so nothing of the menu is left around the box.
    EXPECT_EQ(seen.rows[3], std::string(80, ' '));
    EXPECT_EQ(seen.rows[17], std::string(80, ' '));
}

// One message, one sequence and one graphic take a block each: 262144 - 3 * 128 = 261760. The
// blank after each count keeps "1" from matching the start of "10".
TEST(SystemAudit, CountsWhatIsHeldAndEachBlockLowersFreeMemoryBy128) {
    Seen seen = audit(oneOfEach);
    ASSERT_EQ(seen.rows.size(), 25u);
    EXPECT_NE(seen.rows[9].find("NUMBER OF MESSAGES      - 1 "), std::string::npos);
    EXPECT_NE(seen.rows[10].find("NUMBER OF SEQUENCES     - 1 "), std::string::npos);
    EXPECT_NE(seen.rows[11].find("NUMBER OF USER GRAPHICS - 1 "), std::string::npos);
    EXPECT_NE(seen.rows[13].find("FREE MEMORY - 261760 bytes "), std::string::npos);
}

TEST(SystemAudit, WhiteOnBlueBox) {
    std::uint8_t corner = 0, inside = 0, outside = 0xFF;
    VirtualStation* station = nullptr;
    VirtualStation s(std::vector<Step>{
        [](platform::Machine& m) { pressKey(m, "Enter"); },
        [](platform::Machine& m) { pressKey(m, "F6"); },
        [&](platform::Machine& m) {
            // The box begins at column 19, so column 18 is the last one outside it. Attribute 1Fh
            // is bright white (F) on blue (1).
            corner = station->attribute(4, 19);
            inside = station->attribute(10, 40);
            outside = station->attribute(10, 18);
            pressKey(m, "Esc");
        },
    });
    station = &s;
    test::giveConfiguration(s);
    s.run([] { runStation(""); });
    EXPECT_EQ(corner, 0x1F);
    EXPECT_EQ(inside, 0x1F);
    EXPECT_NE(outside, 0x1F);
}

// "x", F1 and Up ring once each and leave the screen up, while the leaving key rings nothing,
// hence three bells. The menu title in row 0 shows where the key led.
TEST(SystemAudit, EnterAndEscReturnOtherKeysBeep) {
    const std::string menuTitle = std::string(28, ' ') + "GLOWMARQUEE CONTROL MENU";
    for (const char* leave : {"Enter", "Esc"}) {
        SCOPED_TRACE(leave);
        Seen seen = audit(noFiles, {"x", "F1", "Up", leave});
        EXPECT_EQ(seen.bells, 3u);
        EXPECT_EQ(seen.topAfter.substr(0, menuTitle.size()), menuTitle);
    }
}

}  // namespace
}  // namespace gm::frame
