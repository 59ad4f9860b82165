/*
 * Pins the arithmetic that turns elapsed time into timer ticks and retrace edges, then how a
 * Machine hands those ticks to a handler. The machine tests run on a VirtualClock, so time moves
 * only when advanceTo or idle moves it and the counts come out exact. The handler is a plain
 * function without arguments, so it counts in a variable shared by the tests, and each test zeroes
 * its count first.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/machine.h"
#include "test_support/temp_folder.h"

using gm::test::TempFolder;

using namespace gm::platform;
using namespace std::chrono_literals;

TEST(Ticks, EighteenPointTwoAPecondAndExactAtTheirBoundaries) {
    EXPECT_EQ(ticksAt(0s), 0u);
    EXPECT_EQ(ticksAt(1s), 18u);
    EXPECT_EQ(ticksAt(10s), 182u);
    EXPECT_EQ(ticksAt(3600s), 65543u);  // 1193182 * 3600 / 65536
    // tickTime(k) must be the first whole nanosecond of tick k: one nanosecond earlier still
    // counts as k - 1, so a fraction has to be rounded up.
    for (std::uint64_t k : {1ULL, 2ULL, 18ULL, 19ULL, 1000ULL, 1573040ULL, 123456789ULL}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ticksAt(tickTime(k)), k);
        EXPECT_EQ(ticksAt(tickTime(k) - 1ns), k - 1);
    }
}

TEST(Retrace, SixtyTimesASecondWithItsEdges) {
    int starts = 0;
    // A retrace already running at time 0 is not counted as a start.
    bool was = inVerticalRetrace(0ns);
    for (Nanos t = 0ns; t < 1s; t = nextRetraceEdge(t)) {
        bool now = inVerticalRetrace(t);
        if (now && !was) ++starts;
        was = now;
    }
    EXPECT_GE(starts, 59);
    EXPECT_LE(starts, 60);
    EXPECT_TRUE(inVerticalRetrace(kFramePeriod));
    EXPECT_FALSE(inVerticalRetrace(kFramePeriod + kRetraceLength));
    EXPECT_EQ(nextRetraceEdge(kFramePeriod), kFramePeriod + kRetraceLength);
}

namespace {
int gTicks = 0;
void countTick() {
    ++gTicks;
}
int gOther = 0;
void otherTick() {
    ++gOther;
}
}  // namespace

TEST(TickService, HandlerRunsOncePerTickOfVirtualTimeAndCanBeRestored) {
    TempFolder dir;
    MachineSetup s;
    s.clock = std::make_unique<VirtualClock>();
    s.startDirectory = dir.path();
    Machine m(std::move(s));
    gTicks = 0;
    gOther = 0;
    EXPECT_EQ(m.setTickHandler(countTick), nullptr);
    m.clock().advanceTo(10s);
    m.service();
    EXPECT_EQ(gTicks, 182);
    // With interrupts off the ticks wait, then all arrive.
    m.setInterruptsEnabled(false);
    m.clock().advanceTo(11s);
    m.service();
    EXPECT_EQ(gTicks, 182);
    m.setInterruptsEnabled(true);
    // Enabling delivers the backlog itself, with no call of service: 11 s is tick 200 (200.27 cut
    // down), so the 18 ticks since 182 arrive here.
    EXPECT_EQ(gTicks, 200);
    EXPECT_EQ(m.setTickHandler(otherTick), countTick);
    m.clock().advanceTo(12s);
    m.service();
    EXPECT_EQ(gTicks, 200);
    EXPECT_EQ(gOther, 18);
}

TEST(TickService, IdleJumpsFromTickToTickUnderTheVirtualClock) {
    TempFolder dir;
    MachineSetup s;
    s.clock = std::make_unique<VirtualClock>();
    s.startDirectory = dir.path();
    Machine m(std::move(s));
    gTicks = 0;
    m.setTickHandler(countTick);
    for (int i = 0; i < 18; ++i) m.idle();
    EXPECT_EQ(gTicks, 18);
    EXPECT_EQ(m.clock().now(), tickTime(18));
}
