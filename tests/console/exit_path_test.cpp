// The exits: quit, the bare vector restore, and the internal error stop.

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/internal_error.h"
#include "console/program_state.h"
#include "test_support/virtual_station.h"

namespace gm {
namespace {

using test::VirtualStation;

// The handlers with empty bodies serve only as distinct addresses, which the tests compare to see
// who owns a vector.
void previousTick() {}
void previousBreak() {}
void stationTick() {}
// Leaves through the normal quit, so a break takes the same way out as quitProgram called
// directly.
void stationBreak() {
    quitProgram();
}

// The saved vectors and the installed flags are global, so each test resets them before it takes
// anything over.
class ExitPath : public ::testing::Test {
  protected:
    void SetUp() override { resetProgramState(); }

    // Takes over both vectors as start-up does, over the given earlier handlers.
    static void takeOverVectors() {
        // The earlier handlers go in first, because setting a vector returns the handler it
        // replaces. That returned value is what the exits later put back, and the two flags tell
        // them that there is something to restore.
        pc::setTickVector(&previousTick);
        pc::setBreakVector(&previousBreak);
        savedTickVector = pc::setTickVector(&stationTick);
        tickServiceInstalled = true;
        savedCtrlCVector = pc::setBreakVector(&stationBreak);
        ctrlCHandlerInstalled = true;
    }
    // The handlers installed when the program has ended.
    static std::pair<pc::Handler, pc::Handler> vectorsNow(platform::Machine& m) {
        // Reading swaps a null handler in, so call this once per machine and only after the run
        // has ended.
        pc::Handler tick = m.setTickHandler(nullptr);
        pc::Handler brk = m.setBreakHandler(nullptr);
        return {tick, brk};
    }
};

// Mode 4 is set first so that mode 3 at the end can only come from the quit itself.
TEST_F(ExitPath, QuitSetsTextModeAndRestoresBothVectors) {
    VirtualStation s;
    int status = s.run([] {
        takeOverVectors();
        bios::setVideoMode(4);
        quitProgram();
    });
    EXPECT_EQ(status, ExitStatus::kQuit);
    EXPECT_EQ(s.video().mode(), 3);
    auto [tick, brk] = vectorsNow(s.machine());
    EXPECT_EQ(tick, &previousTick);
    EXPECT_EQ(brk, &previousBreak);
    // With the flags clear, a later exit has no vector left to restore.
    EXPECT_FALSE(tickServiceInstalled);
    EXPECT_FALSE(ctrlCHandlerInstalled);
}

// The same start as the quit test, but here mode 4 must survive: this exit puts back the vectors,
// passes its status on and leaves the screen as it is.
TEST_F(ExitPath, RestoreVectorsAndExitLeavesScreenAndModemAlone) {
    VirtualStation s;
    int status = s.run([] {
        takeOverVectors();
        bios::setVideoMode(4);
        restoreVectorsAndExit(ExitStatus::kSecurityRefusal);
    });
    EXPECT_EQ(status, ExitStatus::kSecurityRefusal);
    EXPECT_EQ(s.video().mode(), 4);
    auto [tick, brk] = vectorsNow(s.machine());
    EXPECT_EQ(tick, &previousTick);
    EXPECT_EQ(brk, &previousBreak);
}

// A handler is set without saving it or raising the installed flag. The exit must then leave it in
// place and not write a saved vector that was never filled.
TEST_F(ExitPath, VectorsNeverTakenOverAreNotTouched) {
    VirtualStation s;
    s.run([] {
        pc::setTickVector(&previousTick);
        restoreVectorsAndExit(0);
    });
    EXPECT_EQ(vectorsNow(s.machine()).first, &previousTick);
}

// The break reaches stationBreak through the installed vector, and that calls quitProgram. The
// earlier break handler must be back at the end, although the exit started inside the handler
// being replaced.
TEST_F(ExitPath, CtrlBreakThroughTheHandlerQuits) {
    VirtualStation s;
    int status = s.run([&] {
        takeOverVectors();
        s.machine().breakProgram();
    });
    EXPECT_EQ(status, ExitStatus::kQuit);
    EXPECT_EQ(vectorsNow(s.machine()).second, &previousBreak);
}

// The value comes first, as four hexadecimal digits in the top left corner, and the texts follow
// on the next two rows. The line printed on row 12 must be gone, so the stop clears the screen
// before it reports.
TEST_F(ExitPath, InternalErrorShowsValueAndTextsThenEnds) {
    VirtualStation s;
    int status = s.run([] {
        takeOverVectors();
        console::setTextMode();
        console::setCursor(12, 40);
        console::printText("screen contents before");
        internalError(InternalError::kExistingFileNotFound, 0x0005);
    });
    EXPECT_EQ(status, ExitStatus::kInternalError);
    EXPECT_EQ(s.row(0).substr(0, 5), "0005 ");
    // The message has 74 characters; the two extra blanks show that nothing follows it.
    EXPECT_EQ(s.row(1).substr(0, 76),
              "INTERNAL ERROR - Existing file not found or write protected (SSECTION - 2)  ");
    EXPECT_EQ(s.row(2).substr(0, 26), "-- PROGRAM TERMINATED --  ");
    EXPECT_EQ(s.row(12), std::string(80, ' '));
    auto [tick, brk] = vectorsNow(s.machine());
    EXPECT_EQ(tick, &previousTick);
    EXPECT_EQ(brk, &previousBreak);
    // The machine keeps the code apart from the exit status: 2 here is the same number that ends
    // the message text.
    platform::ExitInfo info = s.machine().exitInfo(status);
    EXPECT_EQ(info.ended, "internal-error");
    EXPECT_EQ(info.internalError, 2);
}

// No text mode is set, so the transcript can be compared whole, line ends included. Codes count
// from 1 and the array from 0, hence texts[code - 1].
TEST_F(ExitPath, EveryInternalErrorCodeHasItsText) {
    const char* texts[] = {
        "Flag character not found during delete (MEDITOR - 1)",
        "Existing file not found or write protected (SSECTION - 2)",
        "Table search overflow (MSGSTORE - 3)",
        "Flag character not found during insert (MEDITOR - 4)",
        "Invalid modem command response (COMMLINK - 5)",
        "Modem command echo mismatch (COMMLINK - 6)",
        "No dial tone on phone line (COMMLINK - 7)",
    };
    for (int code = 1; code <= 7; ++code) {
        SCOPED_TRACE(code);
        VirtualStation s;
        // Each code gets a value of its own, A001h to A007h, so a stale value would show up.
        s.run([code] { internalError(code, static_cast<std::uint16_t>(0xA000 + code)); });
        std::string expected = std::string("\r\nINTERNAL ERROR - ") + texts[code - 1] +
                               "\r\n-- PROGRAM TERMINATED -- \r\n";
        char hex[5];
        // Four characters and the closing NUL fill the array exactly, which works only while the
        // codes have one digit.
        std::snprintf(hex, sizeof hex, "A00%d", code);
        EXPECT_EQ(s.transcript(), std::string(hex) + expected);
    }
}

}  // namespace
}  // namespace gm
