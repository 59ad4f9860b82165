// The switches of the command tail.

#include <gtest/gtest.h>

#include "console/program_state.h"
#include "frame/command_line.h"

namespace gm::frame {
namespace {

// Checks how the command tail is read. parseSwitches() turns the text into a Switches value, which
// a table can test without shared state; parseCommandLine() writes the outcome into program-wide
// settings. The tests of the latter therefore call resetProgramState() first, so that they start
// from the defaults.
struct SwitchCase {
    const char* tail;
    Switches expected;
};

TEST(CommandLine, SwitchTable) {
    // Fields a row does not name keep their default, so a row also proves that no other switch was
    // set: "/X/K" must give standardKeyboard alone.
    const SwitchCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"/D", {.diagnostic = true}},
        {"/d", {.diagnostic = true}},
        {" /1", {.firstPortOnly = true}},
        {"/s", {.slowBaud = true}},
        {"/K", {.standardKeyboard = true}},
        {"/X", {}},
        {"/?", {}},
        {"/D/K", {.diagnostic = true, .standardKeyboard = true}},
        {"/D /1 /S /K", {true, true, true, true}},
        {"/D/", {.diagnostic = true}},
        {"/", {}},
        {"D K 1 S", {}},  // letters outside switches
        {"/?D", {}},      // the character after "/" is skipped, D is outside a switch
        {"//D", {}},      // so is a second "/"
        {"/X/K", {.standardKeyboard = true}},
        {"x/dy", {.diagnostic = true}},
        {"/Dk", {.diagnostic = true}},  // one letter a switch
        {"/9/Z", {}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string("tail \"") + c.tail + "\"");
        EXPECT_EQ(parseSwitches(c.tail), c.expected);
    }
}

TEST(CommandLine, EmptyTailKeepsEveryDefault) {
    resetProgramState();
    parseCommandLine("");
    EXPECT_EQ(diagnosticMode, kFlagClear);
    EXPECT_EQ(primaryPort, 0x2F8);
    EXPECT_EQ(secondaryPort, 0x3E8);
    EXPECT_EQ(modemDivisor, 0x30);
    EXPECT_EQ(directDivisor, 0x0C);
    EXPECT_EQ(keyboardReadFunction, 0x10);
    EXPECT_EQ(graphicKeyA, 0x8500);
    EXPECT_EQ(graphicKeyB, 0x8600);
}

TEST(CommandLine, EverySwitchSetsItsSettings) {
    resetProgramState();
    parseCommandLine("/d/1/s/k");
    EXPECT_EQ(diagnosticMode, kFlagSet);
    EXPECT_EQ(primaryPort, 0x3F8);
    // With /1 the primary port moves from 2F8h to 3F8h and the secondary becomes 0.
    EXPECT_EQ(secondaryPort, 0);
    EXPECT_EQ(modemDivisor, 0x60);
    EXPECT_EQ(directDivisor, 0x60);
    EXPECT_EQ(keyboardReadFunction, 0x00);
    EXPECT_EQ(graphicKeyA, 0x5700);
    EXPECT_EQ(graphicKeyB, 0x5800);
    // The settings are globals, so they are put back for whichever test runs next in this process.
    resetProgramState();
}

}  // namespace
}  // namespace gm::frame
