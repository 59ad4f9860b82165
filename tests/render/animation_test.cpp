// The panel's animated picture: its frames shown for their frame time, stopped before the next
// frame by Ctrl-C, Esc or F2, and restarted at frame 1.

#include <gtest/gtest.h>

#include <optional>

#include "platform/pc.h"
#include "render_fixture.h"

namespace gm::simulator::test {
namespace {

constexpr int FIRECRACKER = 19;  // 12 frames of 20 columns at speed 2: 3 ticks a frame
constexpr int FRAMES = 12;
constexpr int WIDTH = 20;

// Which frame of the firecracker the line shows from column 0, or -1.
int frameShown() {
    for (int f = 0; f < FRAMES; ++f) {
        auto frame = data::pictureView(FIRECRACKER).frame(f);
        if (std::equal(frame.begin(), frame.end(), simSign.lines[0].begin())) return f;
    }
    return -1;
}

class Animation : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        editorMode = EditorMode::REVIEW;
        setDigits(FIRECRACKER);
        drawPicture(preview);
    }
    std::optional<std::uint16_t> waitingKey() { return bios::peekKey(); }
};

TEST_F(Animation, DrawingRemembersFrameOneAndPlayingShowsTheRestForTheirTime) {
    const AnimationRecord& a = renderer.animation;
    ASSERT_TRUE(a.present);
    EXPECT_FALSE(a.played);
    EXPECT_EQ(a.framesToShow, FRAMES - 1);
    EXPECT_EQ(a.width, WIDTH);
    EXPECT_EQ(a.speed, 2);
    EXPECT_EQ(frameShown(), 0);

    playAnimation(preview);
    EXPECT_TRUE(a.played);
    EXPECT_EQ(frameShown(), FRAMES - 1);
    // Every further frame waited its 3 ticks; the last one gets its time too.
    EXPECT_GE(machine->ticks(), 3u * (FRAMES - 1));
    EXPECT_LE(machine->ticks(), 3u * (FRAMES - 1) + 1);
    EXPECT_EQ(stepTimer, 3);
    EXPECT_EQ(simSign.shadowLines, simSign.lines);
    EXPECT_FALSE(renderer.lineWritten[0]);
    EXPECT_EQ(simSign.cursor.remaining, 80);

    stepAnimation(preview);
    EXPECT_EQ(frameShown(), 0);
    EXPECT_EQ(stepTimer, 3);
}

TEST_F(Animation, StopKeysEndItBeforeTheNextFrameAndStay) {
    const std::uint16_t keys[] = {0x2E03 /* Ctrl-C */, 0x011B /* Esc */, 0x3C00 /* F2 */};
    for (std::uint16_t key : keys) {
        SCOPED_TRACE(testing::Message() << std::hex << key);
        SetUp();
        pressKey(key);
        playAnimation(preview);
        EXPECT_EQ(frameShown(), 0);
        EXPECT_EQ(machine->ticks(), 0u);
        EXPECT_EQ(waitingKey(), key);
        EXPECT_TRUE(renderer.animation.played);
    }
}

// A tick service that also strikes a key at a given tick, as an operator would mid-animation.
std::uint16_t keyToStrike = 0;
std::uint32_t strikeAtTick = 0;
std::uint32_t ticksSeen = 0;
void countDownAndStrike() {
    countDown();
    if (++ticksSeen == strikeAtTick) platform::Machine::current().keyboard().push({keyToStrike, 0});
}

TEST_F(Animation, AStopKeyDuringTheAnimationEndsItAtTheNextFrame) {
    keyToStrike = 0x011B;
    strikeAtTick = 10;
    ticksSeen = 0;
    pc::setTickVector(countDownAndStrike);
    playAnimation(preview);
    pc::setTickVector(countDown);
    int shown = frameShown();
    EXPECT_GE(shown, 2);
    EXPECT_LT(shown, FRAMES - 1);
    EXPECT_EQ(waitingKey(), keyToStrike);
    EXPECT_LT(machine->ticks(), 3u * (FRAMES - 1));
}

TEST_F(Animation, AnotherKeyOnlyShortensTheWaits) {
    pressKey(0x1E61);  // "a"
    playAnimation(preview);
    EXPECT_EQ(frameShown(), FRAMES - 1);
    EXPECT_LT(machine->ticks(), 3u);
    EXPECT_EQ(waitingKey(), 0x1E61);
}

TEST_F(Animation, FrameTimesFollowTheSpeed) {
    struct Case {
        int speed, lines, ticks;
    };
    const Case cases[] = {{2, 1, 3},  {3, 1, 2},  {4, 1, 1}, {5, 1, 0},
                          {1, 1, 18}, {1, 2, 27}, {1, 3, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.lines << " lines");
        configure(80, c.lines, 'N');
        EXPECT_EQ(animationFrameTicks(preview, c.speed), c.ticks);
    }
}

TEST_F(Animation, CentringMovesTheAnimationWithItsLine) {
    finishLine(preview);
    // 60 free columns and the trailing blank, halved.
    EXPECT_EQ(renderer.animation.startColumn, 30);
    playAnimation(preview);
    auto last = data::pictureView(FIRECRACKER).frame(FRAMES - 1);
    EXPECT_TRUE(std::equal(last.begin(), last.end(), simSign.lines[0].begin() + 30));
}

}  // namespace
}  // namespace gm::simulator::test
