// The key reader, the beep and the yes/no question.

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/program_state.h"
#include "test_support/virtual_station.h"

namespace gm::console {
namespace {

using test::VirtualStation;

// Reading a key stores the shift state globally, so each test begins from a reset state.
class KeyInput : public ::testing::Test {
  protected:
    void SetUp() override { resetProgramState(); }
};

// The high byte is the scan code and the low byte the character: 1E61h is the A key giving 61h.
// Bit 04h of the shift state is Ctrl, clear for F10 and set for Ctrl+Left.
TEST_F(KeyInput, ReadKeyGivesTheBiosCodeAndTheShiftState) {
    VirtualStation s("F10 Ctrl-Left \"a\"");
    std::uint16_t keys[3] = {};
    std::uint8_t shifts[3] = {};
    s.run([&] {
        for (int i = 0; i < 3; ++i) {
            keys[i] = readKey();
            // Taken inside the loop, since the next readKey replaces it.
            shifts[i] = console.shiftState;
        }
    });
    EXPECT_EQ(keys[0], Key::F10);
    EXPECT_EQ(shifts[0] & 0x04, 0);
    EXPECT_EQ(keys[1], 0x7300);  // Ctrl+Left, the grey key's E0h folded to 00h
    EXPECT_EQ(shifts[1] & 0x04, 0x04);
    EXPECT_EQ(keys[2], 0x1E61);
}

// F1 waits behind Ctrl-C, so a reader that skipped Ctrl-C would return and set the flag.
TEST_F(KeyInput, CtrlCReadAsAKeyQuits) {
    VirtualStation s("Ctrl-C F1");
    bool returned = false;
    int status = s.run([&] {
        readKey();
        returned = true;
    });
    EXPECT_FALSE(returned);
    EXPECT_EQ(status, ExitStatus::kQuit);
    EXPECT_EQ(s.video().mode(), 3);
}

// Two keys wait in the buffer, and both must go. The transcript holds just the bell character, so
// the flushed keys are not echoed.
TEST_F(KeyInput, BeepAndFlushRingsAndEmptiesTheBuffer) {
    VirtualStation s;
    bool emptyAfter = false;
    s.run([&] {
        s.machine().keyboard().push({0x1E61, 0});
        s.machine().keyboard().push({0x3B00, 0});
        beepAndFlush();
        emptyAfter = s.machine().keyboard().empty();
    });
    EXPECT_EQ(s.bells(), 1u);
    EXPECT_TRUE(emptyAfter);
    EXPECT_EQ(s.transcript(), "\x07");
}

// Keys typed at the question, the answer they must give, the refused keys counted as bells, and
// the letter left on the screen.
struct ConfirmCase {
    const char* keys;
    bool yes;
    std::size_t bells;
    const char* echoed;
};

// Only yes is echoed, as a capital even for a small y; N and Esc answer no without a trace. In the
// row with x and F2 the question stays open through two bells until y arrives.
TEST_F(KeyInput, ConfirmationAnswers) {
    const ConfirmCase cases[] = {
        {"\"y\"", true, 0, "Y"},       {"\"Y\"", true, 0, "Y"}, {"\"n\"", false, 0, ""},
        {"\"N\"", false, 0, ""},       {"Esc", false, 0, ""},   {"\"x\" F2 \"y\"", true, 2, "Y"},
        {"Enter \"n\"", false, 1, ""},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.keys);
        VirtualStation s(c.keys);
        // Starts as the wrong answer, so a run that ends before confirm returns fails the check.
        bool answer = !c.yes;
        s.run([&] {
            setTextMode();
            setCursor(21, 10);
            answer = confirm("Are you sure (Y or N)? ");
        });
        EXPECT_EQ(answer, c.yes);
        EXPECT_EQ(s.bells(), c.bells);
        std::string expected = std::string("Are you sure (Y or N)? ") + c.echoed;
        // One cell more than the expected text is compared, which catches an echoed x or N.
        EXPECT_EQ(s.row(21).substr(10, expected.size() + 1), expected + " ");
    }
}

// The test installs quitProgram as the break handler and raises the flag as start-up would; the y
// behind Ctrl-C must never be read as an answer.
TEST_F(KeyInput, ConfirmationCtrlCEndsTheProgramThroughTheHandler) {
    VirtualStation s("Ctrl-C \"y\"");
    bool returned = false;
    int status = s.run([&] {
        s.machine().setBreakHandler(&quitProgram);
        ctrlCHandlerInstalled = true;
        confirm("? ");
        returned = true;
    });
    EXPECT_FALSE(returned);
    EXPECT_EQ(status, ExitStatus::kQuit);
}

}  // namespace
}  // namespace gm::console
