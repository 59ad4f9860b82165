// The three tick countdowns.

#include <gtest/gtest.h>

#include "config/tick_service.h"
#include "console/console.h"
#include "console/program_state.h"
#include "test_support/virtual_station.h"

namespace gm::config {
namespace {

using test::VirtualStation;

// Lets the machine run until `ticks` more timer ticks have happened.
void waitTicks(std::uint32_t ticks) {
    // The target is fixed before the loop, so ticks that pass during one idle call count too. Zero
    // ticks returns at once.
    std::uint32_t until = bios::tickCount() + ticks;
    while (bios::tickCount() < until) pc::idle();
}

// Lives at namespace scope because a tick handler is a plain function and cannot capture a test's
// local variable.
int previousTicks = 0;
void previousHandler() {
    ++previousTicks;
}

class TickService : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        previousTicks = 0;
    }
};

TEST_F(TickService, CountdownOf18ReachesZeroAfter18TicksAndStays) {
    // 0xFF is none of the expected values, so a run that ends early fails the checks.
    std::uint8_t after17 = 0xFF, after18 = 0xFF, after40 = 0xFF;
    VirtualStation s;
    s.run([&] {
        installTickService();
        // The count is 18, so 17 ticks leave 1 and one more leaves 0. Without the stop at zero,
        // the byte would have wrapped to 234 after 40 ticks.
        holdTimer = kTicksPerSecond;
        waitTicks(17);
        after17 = holdTimer;
        waitTicks(1);
        after18 = holdTimer;
        waitTicks(22);
        after40 = holdTimer;
    });
    EXPECT_EQ(after17, 1);
    EXPECT_EQ(after18, 0);
    EXPECT_EQ(after40, 0);
}

TEST_F(TickService, EachCountdownRunsOnItsOwn) {
    std::uint8_t hold = 0, step = 0, link = 0;
    VirtualStation s;
    s.run([&] {
        installTickService();
        // The values are set after installing, which zeroes all three. Five ticks take 3 to 0 and
        // stop there, 10 to 5 and 255 to 250.
        holdTimer = 3;
        stepTimer = 10;
        linkTimer = 255;
        waitTicks(5);
        hold = holdTimer;
        step = stepTimer;
        link = linkTimer;
    });
    EXPECT_EQ(hold, 0);
    EXPECT_EQ(step, 5);
    EXPECT_EQ(link, 250);
}

TEST_F(TickService, InstallsOverThePreviousHandlerWithoutChainingAndGivesItBack) {
    VirtualStation s;
    int ticksWhileInstalled = -1;
    s.run([&] {
        pc::setTickVector(&previousHandler);
        waitTicks(2);
        installTickService();
        installTickService();  // a second install keeps the first saved vector
        // The earlier handler has already counted ticks before the install, so the difference is
        // what matters.
        int before = previousTicks;
        waitTicks(5);
        ticksWhileInstalled = previousTicks - before;
        // Ends the program, so nothing after it in the lambda would run; the results are checked
        // outside.
        restoreVectorsAndExit(0);
    });
    EXPECT_EQ(ticksWhileInstalled, 0);
    EXPECT_EQ(savedTickVector, &previousHandler);
    // Setting a handler returns the one in place, which is how the restored vector is read.
    EXPECT_EQ(s.machine().setTickHandler(nullptr), &previousHandler);
}

TEST_F(TickService, InstallingStartsTheCountdownsAtZero) {
    VirtualStation s;
    s.run([] {
        // Nonzero values with no wait after the install: counting down could not bring them to
        // zero.
        holdTimer = 9;
        stepTimer = 9;
        linkTimer = 9;
        installTickService();
    });
    EXPECT_EQ(holdTimer, 0);
    EXPECT_EQ(stepTimer, 0);
    EXPECT_EQ(linkTimer, 0);
}

}  // namespace
}  // namespace gm::config
