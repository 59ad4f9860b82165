// The start-up sequence run on a virtual station: vectors, the mouse test, the sign directory
// file and the progress line.

#include <gtest/gtest.h>

#include <string>

#include "assembly/station_state.h"
#include "comm/sign_directory.h"
#include "config/config_record.h"
#include "config/tick_service.h"
#include "console/console.h"
#include "console/program_state.h"
#include "frame/startup.h"
#include "frame/station.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace gm::frame {
namespace {

using test::pressKey;
using test::Step;
using test::VirtualStation;

const std::string kHeading = "\r\n\n-- LOADING MQ900 Version 9528";

class StartUp : public ::testing::Test {
  protected:
    // The runs take place inside the test process and leave stationState behind, so it is dropped
    // after each test.
    void TearDown() override { stationState.reset(); }

    // A configuration file, and a logo file that keeps the logo's own text out of the transcript.
    static void giveFiles(VirtualStation& s, char linkKind = 'T') {
        // Kinds 'T' and 'P' stand for modem installations in these tests, 'S' for a direct RS232
        // one.
        test::giveConfiguration(s, linkKind);
        s.writeFile("LOGO.PIC", std::string(7 + 100, '\0'));
    }
};

struct HandlersNow {
    pc::Handler tick, brk;
};
// The setters return the handler they replace, so the current pair is read by putting in null and
// then restored at once. The machine ends with the handlers it had.
HandlersNow handlersOf(platform::Machine& m) {
    HandlersNow h{m.setTickHandler(nullptr), m.setBreakHandler(nullptr)};
    m.setTickHandler(h.tick);
    m.setBreakHandler(h.brk);
    return h;
}

// The rows fix the order of the tests. A zero segment or a zero offset gives 15, even when the
// byte is E9h; otherwise a first byte of CFh, the IRET instruction, gives 16; the rest gives 17,
// as for 0070:0123 with byte 0.
TEST(MouseTest, VectorTable) {
    struct Case {
        platform::FarPtr vector;
        std::uint8_t byte;
        int code;
    };
    const Case cases[] = {
        {{0x0000, 0x0000}, 0x00, 15}, {{0x0000, 0x0010}, 0xE9, 15}, {{0xC800, 0x0000}, 0xE9, 15},
        {{0xF000, 0xFF53}, 0xCF, 16}, {{0xC800, 0x0010}, 0xE9, 17}, {{0x0070, 0x0123}, 0x00, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vector.segment << ":" << c.vector.offset);
        EXPECT_EQ(mouseProgressCode(c.vector, c.byte), c.code);
    }
}

// The handlers are read at three moments: at the logo, at the menu and after the run. The first
// two readings must happen inside steps, since quitting takes the handlers out again.
TEST_F(StartUp, TakesOverBothVectorsAndGivesThemBackAtQuit) {
    HandlersNow atLogo{}, atMenu{};
    std::uint8_t modeAtLogo = 0, modeAtMenu = 0;
    VirtualStation s(std::vector<Step>{
        [&](platform::Machine& m) {
            atLogo = handlersOf(m);
            modeAtLogo = m.video().mode();
            pressKey(m, "Enter");
        },
        [&](platform::Machine& m) {
            atMenu = handlersOf(m);
            modeAtMenu = m.video().mode();
            pressKey(m, "F10");
        },
    });
    giveFiles(s);
    int status = s.run([] { runStation(""); });
    EXPECT_EQ(status, ExitStatus::kQuit);
    EXPECT_EQ(atLogo.tick, &config::tickHandler);
    EXPECT_EQ(atLogo.brk, &quitProgram);
    EXPECT_EQ(atMenu.tick, &config::tickHandler);
    EXPECT_EQ(modeAtLogo, 4);
    EXPECT_EQ(modeAtMenu, 3);
    // Null for both means the program removed its own handlers, so none of its functions is still
    // called from the machine.
    HandlersNow after = handlersOf(s.machine());
    EXPECT_EQ(after.tick, nullptr);
    EXPECT_EQ(after.brk, nullptr);
    EXPECT_EQ(s.machine().exitInfo(status).ended, "quit");
}

// A break while the logo waits must end as F10 at the menu does: the quit status, text mode and no
// tick handler left.
TEST_F(StartUp, CtrlCAtTheLogoQuits) {
    VirtualStation s("Ctrl-C");
    giveFiles(s);
    int status = s.run([] { runStation(""); });
    EXPECT_EQ(status, ExitStatus::kQuit);
    EXPECT_EQ(s.video().mode(), 3);
    EXPECT_EQ(handlersOf(s.machine()).tick, nullptr);
}

// Nine steps are common to the three cases. A modem adds step 8, which looks for MQ900.PN, and a
// missing file adds step 9, giving 9, 10 or 11 dots.
TEST_F(StartUp, ProgressLineCountsOneDotAStep) {
    struct Case {
        const char* name;
        char linkKind;
        bool signFile;
        int dots;
    };
    const Case cases[] = {
        {"modem without MQ900.PN: 8 and 9", 'T', false, 11},
        {"modem with MQ900.PN: 8", 'P', true, 10},
        {"direct RS232: neither", 'S', true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualStation s("Enter");
        giveFiles(s, c.linkKind);
        // 320 characters are a full directory: 20 numbers of 16 characters.
        if (c.signFile) s.writeFile("MQ900.PN", std::string(320, '5'));
        s.run([] { runStation(""); });
        // The whole transcript is compared. It can end with the dots because the logo file given
        // keeps the logo silent and the run ends at the menu for want of keys.
        EXPECT_EQ(s.transcript(), kHeading + std::string(static_cast<std::size_t>(c.dots), '.'));
    }
}

TEST_F(StartUp, ModemInstallationReadsTheSignDirectoryFile) {
    std::string file;
    for (int sign = 1; sign <= 20; ++sign) {
        // Sign 1 gives 10 + 1 = 11 and so 555-0111; sign 20 gives 555-0130. Each is padded from 8
        // to 16 characters, with nothing between entries.
        std::string number = "555-01" + std::to_string(10 + sign);
        file += number + std::string(16 - number.size(), ' ');
    }
    VirtualStation s("Enter");
    giveFiles(s);
    // The name is in lower case here and in upper case elsewhere; file names on DOS ignore case,
    // so both must be found.
    s.writeFile("mq900.pn", file);
    s.run([] { runStation(""); });
    EXPECT_EQ(std::string(comm::signDirectory.numbers[0].data(), 16), "555-0111        ");
    // The last entry is checked as well as the first: an error in the entry length would add up
    // over 19 entries and show here.
    EXPECT_EQ(std::string(comm::signDirectory.numbers[19].data(), 16), "555-0130        ");
}

// The file holds 18 characters. The first 16 fill entry 0, the remaining "99" starts entry 1, and
// what the file does not reach stays blank, both the end of entry 1 and the entries after it.
TEST_F(StartUp, ShortSignDirectoryFileFillsOnlyWhatItHolds) {
    VirtualStation s("Enter");
    giveFiles(s);
    s.writeFile("MQ900.PN", "123-4567        99");
    s.run([] { runStation(""); });
    EXPECT_EQ(std::string(comm::signDirectory.numbers[0].data(), 16), "123-4567        ");
    EXPECT_EQ(std::string(comm::signDirectory.numbers[1].data(), 16), "99              ");
    EXPECT_EQ(std::string(comm::signDirectory.numbers[2].data(), 16), std::string(16, ' '));
}

TEST_F(StartUp, DirectInstallationNeitherReadsNorNeedsTheSignDirectoryFile) {
    VirtualStation s("Enter");
    giveFiles(s, 'S');
    // A full file of sevens: had it been read, digits would stand in place of the spaces expected
    // below.
    s.writeFile("MQ900.PN", std::string(320, '7'));
    s.run([] { runStation(""); });
    for (const auto& n : comm::signDirectory.numbers)
        EXPECT_EQ(std::string(n.data(), 16), std::string(16, ' '));
}

TEST_F(StartUp, MouseDriverTestSetsMousePresentOnlyForADriver) {
    struct Case {
        platform::MouseKind kind;
        const char* text;
        FlagByte present;
    };
    const Case cases[] = {
        {platform::MouseKind::None, "\r\n#15 - Mouse (INT 33h) NULL interrupt vector\r\n---- ",
         kFlagClear},
        {platform::MouseKind::Iret, "\r\n#16 - Mouse (INT 33h) IRET vector\r\n---- ", kFlagClear},
        {platform::MouseKind::Driver, "\r\n#17 - Mouse (INT 33h) active\r\n---- ", kFlagSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Holds 0x55 until the second step runs, so a run that stopped before the logo leaves that
        // value.
        FlagByte presentAtLogo = 0x55;
        // In diagnostic mode two keys are needed: one for the module report and one for the logo.
        // The flag is read at the second stop, after the mouse test.
        VirtualStation s(
            std::vector<Step>{
                [](platform::Machine& m) { pressKey(m, "Enter"); },  // the module report
                [&](platform::Machine& m) {
                    presentAtLogo = mousePresent;
                    pressKey(m, "Enter");
                },
            },
            c.kind);
        giveFiles(s);
        // Diagnostic mode names the step; the report of module locations comes between.
        s.run([] { runStation("/D"); });
        EXPECT_NE(s.transcript().find(c.text), std::string::npos) << s.transcript();
        EXPECT_EQ(presentAtLogo, c.present);
    }
}

// The program's settings are globals of the test process. The run with /S leaves modemDivisor at
// 0x60, and the next one must put it back to 0x30 by itself, as a newly loaded program would have
// it.
TEST_F(StartUp, SecondRunStartsFromTheLoadTimeSettings) {
    std::string first, second;
    {
        VirtualStation s("Enter");
        giveFiles(s);
        s.run([] { runStation("/S"); });
        first = s.transcript();
        EXPECT_EQ(modemDivisor, 0x60);
    }
    {
        VirtualStation s("Enter");
        giveFiles(s);
        s.run([] { runStation(""); });
        second = s.transcript();
        EXPECT_EQ(modemDivisor, 0x30);
    }
    // The option changes the divisor only, not a byte of what start-up prints.
    EXPECT_EQ(first, second);
}

TEST_F(StartUp, CodesWithoutATextShowCodeZeroInDiagnosticMode) {
    resetProgramState();
    // Must follow resetProgramState, which would clear it again.
    diagnosticMode = kFlagSet;
    VirtualStation s;
    s.run([] {
        restartStartupProgress();
        printStartupProgress(2);
        printStartupProgress(19);
        printStartupProgress(17);
    });
    const std::string zero = "\r\n#0 - Invalid message code specified ";
    // Codes 2 and 19 have no text and each print the line for code 0; 17 has one and shows that
    // valid codes still work after them.
    EXPECT_EQ(s.transcript().substr(kHeading.size()),
              zero + zero + "\r\n#17 - Mouse (INT 33h) active");
    // Diagnostic mode was switched on by hand, so it is taken back before another test runs.
    resetProgramState();
}

}  // namespace
}  // namespace gm::frame
