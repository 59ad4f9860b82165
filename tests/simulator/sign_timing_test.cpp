// Retrace delays, the tick-countdown waits, and when the sign is shown in each editor mode.

#include <gtest/gtest.h>

#include <chrono>

#include "simulator/sign_screen.h"
#include "simulator_fixture.h"

namespace gm::simulator::test {
namespace {

using namespace std::chrono_literals;
using platform::kFramePeriod;
using platform::kRetraceLength;
using platform::Nanos;

// A BIOS key code: the scan code in the high byte, the character in the low one.
constexpr std::uint16_t ENTER = 0x1C0D;

// Tests that read the virtual clock, which moves only when the machine idles or is told to
// advance, so the times can be compared exactly.
class SignTiming : public SimulatorTest {
  protected:
    // A moment well inside the first frame, outside its retrace.
    void startOutsideRetrace() { machine->clock().advanceTo(5ms); }
    void setUpSign() {
        configure(80, 1, 'N');
        initSignScreen(preview);
        drawSignFrame(preview);
    }
    // Looks at the key without taking it, so a test can check that a wait cut short by a key left
    // it in the buffer.
    std::optional<std::uint16_t> waitingKey() {
        auto k = machine->keyboard().peek();
        return k ? std::optional<std::uint16_t>(k->code) : std::nullopt;
    }
};

// A port read inside stepDelay would idle the machine and move the clock, so an unchanged time
// proves there was none. The last read shows that the clock would indeed have moved.
TEST_F(SignTiming, StepDelayOfZeroLeavesTheRetracePortAlone) {
    startOutsideRetrace();
    pc::in(0x3DA);  // from here, one more fruitless read of the port idles the machine
    Nanos before = now();
    stepDelay(preview, 0);
    EXPECT_EQ(now(), before);
    pc::in(0x3DA);  // the probe is live: this read idles to the next retrace edge
    EXPECT_EQ(now(), kFramePeriod);
}

// The delay runs to the end of the n-th retrace, not to its start: two retraces end at 2 *
// kFramePeriod + kRetraceLength.
TEST_F(SignTiming, StepDelayWaitsWholeRetraces) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        SetUp();
        startOutsideRetrace();
        stepDelay(preview, n);
        EXPECT_EQ(now(), n * kFramePeriod + kRetraceLength);
    }
}

// Three retraces are asked for, but the wait stops at the start of the first one, without even
// waiting for its end.
TEST_F(SignTiming, StepDelayEndsAtTheFirstRetraceWhenAKeyIsWaiting) {
    startOutsideRetrace();
    pressKey(ENTER);
    stepDelay(preview, 3);
    EXPECT_EQ(now(), kFramePeriod);
    EXPECT_EQ(waitingKey(), ENTER);  // left for the caller
}

struct TimerCase {
    std::uint8_t hold, step;
    std::uint64_t ticksWaited;
};

// Both countdowns run down on the same ticks, so waiting for one and then the other takes the
// larger of the two, not the sum: 5 and 3 take 5 ticks, and so do 3 and 5.
TEST_F(SignTiming, WaitTimersWaitsForHoldThenStep) {
    const TimerCase cases[] = {{0, 0, 0}, {5, 3, 5}, {3, 5, 5}, {0, 4, 4}, {18, 0, 18}};
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hold " << int(c.hold) << " step " << int(c.step));
        SetUp();
        // Set after SetUp, because both names refer into stationState, which SetUp resets.
        holdTimer = c.hold;
        stepTimer = c.step;
        waitTimers(preview);
        EXPECT_EQ(holdTimer, 0);
        EXPECT_EQ(stepTimer, 0);
        EXPECT_EQ(machine->ticks(), c.ticksWaited);
    }
}

TEST_F(SignTiming, AWaitingKeyEndsTheTimerWaitAndStays) {
    holdTimer = 18;
    stepTimer = 4;
    pressKey(ENTER);
    waitTimers(preview);
    EXPECT_EQ(machine->ticks(), 0u);
    EXPECT_EQ(holdTimer, 18);
    EXPECT_EQ(waitingKey(), ENTER);
}

// The old countdowns are waited out first, for the larger of 2 and 1. The new hold is only loaded,
// not waited for: the tick count is still 2 when holdPanel returns.
TEST_F(SignTiming, HoldPanelWaitsThenHoldsForASecond) {
    holdTimer = 2;
    stepTimer = 1;
    holdPanel(preview);
    EXPECT_EQ(machine->ticks(), 2u);
    EXPECT_EQ(holdTimer, HOLD_TICKS);
    EXPECT_EQ(HOLD_TICKS, 18);

    // The link's countdown is not the sign's: the editors clear it themselves.
    config::linkTimer = 9;
    resetTimers(preview);
    EXPECT_EQ(holdTimer, 0);
    EXPECT_EQ(stepTimer, 0);
    EXPECT_EQ(config::linkTimer, 9);
}

TEST_F(SignTiming, StepDelayTableGivesRetracesPerTravelSpeed) {
    // A higher index means a shorter delay, down to 0, where stepDelay does not wait at all.
    EXPECT_EQ(STEP_DELAY_TABLE, (std::array<std::uint8_t, 4>{3, 2, 1, 0}));
}

// The key skips both countdowns but not the wait for the retrace, and the countdowns keep their
// values.
TEST_F(SignTiming, AWaitingKeyMakesShowFrameCopyAtTheNextRetrace) {
    setUpSign();
    editorMode = EditorMode::REVIEW;
    holdTimer = 18;
    stepTimer = 5;
    startOutsideRetrace();
    pressKey(ENTER);
    showFrame(preview);
    EXPECT_EQ(now(), kFramePeriod);
    EXPECT_EQ(video().peek(19), 0x2A);
    EXPECT_EQ(video().peek(0x2000 + 19), 0x2A);
    EXPECT_EQ(holdTimer, 18);
    EXPECT_EQ(stepTimer, 5);
    EXPECT_EQ(waitingKey(), ENTER);
}

// The longer countdown, 20 ticks, sets the wait. The copy then still needs a retrace, which need
// not begin on a tick, so the time is checked only as inside a retrace and not before tick 20.
TEST_F(SignTiming, WithoutAKeyShowFrameWaitsForTheTimersFirst) {
    setUpSign();
    editorMode = EditorMode::PREVIEW;
    holdTimer = 18;
    stepTimer = 20;
    showFrame(preview);
    EXPECT_EQ(machine->ticks(), 20u);
    EXPECT_EQ(holdTimer, 0);
    EXPECT_EQ(stepTimer, 0);
    EXPECT_TRUE(platform::inVerticalRetrace(now()));
    EXPECT_GE(now(), platform::tickTime(20));
    EXPECT_EQ(video().peek(19), 0x2A);
}

struct ModeCase {
    EditorMode mode;
    const char* name;
    bool showFrameDraws, refreshStepDraws;
};

// showFrame copies the FrameBuffer as it is, while refreshStep first renders the line buffers into
// it. PREVIEW tells the two apart: showFrame draws there and refreshStep does nothing.
TEST_F(SignTiming, ShowFrameAndRefreshStepDrawOnlyWhileAMessagePlays) {
    const ModeCase cases[] = {
        {EditorMode::CREATE, "CREATE", false, false},
        {EditorMode::EDIT, "EDIT", false, false},
        {EditorMode::REVIEW, "REVIEW", true, true},
        {EditorMode::PREVIEW, "PREVIEW", true, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setUpSign();
        editorMode = c.mode;
        // Filled after the frame was drawn and not rendered here, so lit dots in the FrameBuffer
        // can only come from refreshStep.
        simSign.lines[0].fill(0xFF);

        showFrame(preview);
        EXPECT_EQ(video().peek(19), c.showFrameDraws ? 0x2A : 0x00);

        // Wipes what showFrame may have copied, so the checks below see the work of refreshStep
        // alone.
        for (std::size_t i = 0; i < platform::kVideoRamSize; ++i) video().poke(i, 0);
        refreshStep(preview);
        EXPECT_EQ(frameByte(2, 20), c.refreshStepDraws ? 0xFF : 0x00);
        EXPECT_EQ(video().peek(2 * 80 + 20), c.refreshStepDraws ? 0xFF : 0x00);
        EXPECT_EQ(video().peek(19), c.refreshStepDraws ? 0x2A : 0x00);
    }
}

// The delay ends with the second retrace, just too late to copy at its start, so the copy waits
// for the third.
TEST_F(SignTiming, RefreshStepWaitsTheStepDelayBeforeShowing) {
    setUpSign();
    editorMode = EditorMode::REVIEW;
    simSign.stepDelayRetraces = 2;
    startOutsideRetrace();
    refreshStep(preview);
    // Two retraces of delay, then the copy at the start of the third.
    EXPECT_EQ(now(), 3 * kFramePeriod);
    EXPECT_EQ(video().peek(19), 0x2A);
}

}  // namespace
}  // namespace gm::simulator::test
