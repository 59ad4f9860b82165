// The modem's command reader and command table on their own: the case that broke is named.

#include <gtest/gtest.h>

#include "sign/modem_command_reader.h"
#include "sign/modem_commands.h"

namespace gm::sign {
namespace {

// Checks the steps of command handling without a line or a clock. The reader turns single bytes
// into lines and hands over the text after AT, which is the form runCommandLine takes. That
// function changes the registers at once but only names a dial, hang-up or answer in its outcome,
// leaving the caller to carry it out. The registers then decide how formatResult writes a result.
TEST(ModemCommandReader, SplitsBytesIntoLines) {
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;  // "/" for a repeat
    };
    // A second A still counts as the start of AT, but another character after A begins the search
    // again, so AXT yields nothing. Backspace cannot eat into the AT itself. Control characters,
    // DEL and bytes above 7Fh are dropped from a line. A/ reports at once, without a CR, and a
    // line whose CR has not come reports nothing.
    const Case cases[] = {
        {"AT\r", {""}},       {"atz\rATE0\r", {"z", "E0"}},  // the table reads either case
        {"xxAAT1\r", {"1"}},  {"AT12\b3\r", {"13"}},        {"AT\b\b\r", {""}},
        {"A/A/", {"/", "/"}}, {"AXT\rAT\r", {""}},          {"AT\x01\x7F\xFFV1\r", {"V1"}},
        {"ATV1", {}},
    };
    for (const Case& c : cases) {
        // A new reader each time, so the unfinished line of one case cannot run into the next.
        ModemCommandReader reader;
        std::vector<std::string> got;
        for (const char* p = c.bytes; *p; ++p) {
            auto e = reader.feed(static_cast<std::uint8_t>(*p), '\r', 0x08);
            if (e == ModemCommandReader::Event::Line) got.push_back(reader.line());
            if (e == ModemCommandReader::Event::Repeat) got.emplace_back("/");
        }
        EXPECT_EQ(got, c.lines) << c.bytes;
    }
}

TEST(ModemCommands, TableOfLines) {
    struct Case {
        const char* line;
        bool callUp;
        ModemResult result;
        LineAction action;
        // Stays empty for lines that do not dial, and that is checked too.
        const char* dial = "";
    };
    // D takes the rest of the line as it stands, blanks and the T or P included. With a call up it
    // is refused, unless an H earlier in the same line has ended the call: DT1 fails where H0DT1
    // dials. O is the reverse and needs a call. A number too large to hold is an error like one
    // out of range.
    const Case cases[] = {
        {"", false, ModemResult::Ok, LineAction::None},
        {"E0V0X0", false, ModemResult::Ok, LineAction::None},
        {"DT555-1234", false, ModemResult::Ok, LineAction::Dial, "T555-1234"},
        {"V0 D P 1,2", false, ModemResult::Ok, LineAction::Dial, " P 1,2"},
        {"DT1", true, ModemResult::Error, LineAction::None},
        {"H", true, ModemResult::Ok, LineAction::HangUp},
        {"H0DT1", true, ModemResult::Ok, LineAction::Dial, "T1"},
        {"H2", false, ModemResult::Error, LineAction::None},
        {"O", false, ModemResult::Error, LineAction::None},
        {"O", true, ModemResult::Ok, LineAction::Online},
        {"A", false, ModemResult::Ok, LineAction::Answer},
        {"ZE0", false, ModemResult::Ok, LineAction::Reset},
        {"Z1", false, ModemResult::Error, LineAction::None},
        {"S7=60", false, ModemResult::Ok, LineAction::None},
        {"S7=", false, ModemResult::Error, LineAction::None},
        {"S=1", false, ModemResult::Error, LineAction::None},
        {"S28=1", false, ModemResult::Error, LineAction::None},
        {"X4&C1&D2", false, ModemResult::Ok, LineAction::None},
        {"&D4", false, ModemResult::Error, LineAction::None},
        {"&Q", false, ModemResult::Error, LineAction::None},
        {"E99999999999", false, ModemResult::Error, LineAction::None},
        {"?", false, ModemResult::Error, LineAction::None},
    };
    for (const Case& c : cases) {
        ModemRegisters regs = ModemRegisters::factory();
        LineOutcome out = runCommandLine(c.line, regs, c.callUp);
        EXPECT_EQ(out.result, c.result) << c.line;
        EXPECT_EQ(out.action, c.action) << c.line;
        EXPECT_EQ(out.dialString, c.dial) << c.line;
    }
}

TEST(ModemCommands, SettingsTakeEffect) {
    ModemRegisters regs = ModemRegisters::factory();
    LineOutcome out = runCommandLine("E0V0Q1X3S12=25S12?P&D0", regs, false);
    EXPECT_FALSE(regs.echo);
    EXPECT_FALSE(regs.verbose);
    EXPECT_TRUE(regs.quiet);
    EXPECT_EQ(regs.resultSet, 3);
    // S12 counts in steps of 20 ms: 25 gives 500 ms.
    EXPECT_EQ(regs.guardTime(), platform::Nanos{500'000'000});
    EXPECT_TRUE(regs.pulseDial);
    EXPECT_EQ(regs.dtrMode, 0);
    // S12? sees the value set earlier in the same line, since commands act from left to right.
    EXPECT_EQ(out.information, std::vector<std::string>{"025"});
    runCommandLine("&F", regs, false);
    EXPECT_TRUE(regs.echo);
    EXPECT_EQ(regs.resultSet, 4);
}

TEST(ModemResults, NumericAndVerbose) {
    ModemRegisters regs = ModemRegisters::factory();
    EXPECT_EQ(formatResult(ModemResult::NoCarrier, regs), "\r\nNO CARRIER\r\n");
    regs.verbose = false;
    EXPECT_EQ(formatResult(ModemResult::Connect2400, regs), "10\r");
    EXPECT_EQ(formatResult(ModemResult::Busy, regs), "7\r");
    regs.quiet = true;
    EXPECT_EQ(formatResult(ModemResult::Ok, regs), "");
    EXPECT_EQ(connectResult(0, 2400), ModemResult::Connect);
    EXPECT_EQ(connectResult(1, 1200), ModemResult::Connect1200);
    // A speed above 2400 is reported as 2400, and 300, which has no text of its own, as plain
    // CONNECT.
    EXPECT_EQ(connectResult(4, 9600), ModemResult::Connect2400);
    EXPECT_EQ(connectResult(4, 300), ModemResult::Connect);
}

}  // namespace
}  // namespace gm::sign
