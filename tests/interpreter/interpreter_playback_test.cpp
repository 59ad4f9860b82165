// Playback against what reaches video memory, the holds on the virtual clock and the bells.

#include <algorithm>

#include <gtest/gtest.h>

#include "console/program_state.h"
#include "interpreter_fixture.h"
#include "platform/pc.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_timing.h"

namespace gm::message::test {
namespace {

using namespace simulator;
using Playback = InterpreterTest;

// Keys are BIOS key words, with the scan code in the high byte and the character in the low one:
// Esc is scan 01h with character 1Bh. Function keys have no character, so their low byte is 0.
constexpr std::uint16_t ESC = 0x011B;
constexpr std::uint16_t F2 = 0x3C00;
constexpr std::uint16_t F4 = 0x3E00;
constexpr std::uint16_t F9 = 0x4300;

// The record plays over and over until the tick service strikes Esc at tick 100. The log gathered
// by then tells how often the panel was held and how often a tick still found it in the
// LineBuffers.
TEST_F(Playback, APanelIsShownCentredAndHeldEachPass) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> record;
        // Passes in 100 ticks whose panel is still in the LineBuffers a tick after it was
        // shown: only a second 0Dh keeps it there, holding it once more, before the end code
        // clears the lines (the picture shown stays either way).
        std::size_t minHeldAgain, maxHeldAgain;
    };
    const Case cases[] = {
        {"one panel end", bytes({0x97, 'A', 0x0D, 0x80}), 0, 0},
        {"the second 0Dh holds once more", bytes({0x97, 'A', 0x0D, 0x0D, 0x80}), 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once per test, so each further case calls it again. Without that
        // tickLog.ticks would already be past 100, the key would not be struck at its tick, and
        // pictures of the case before would be counted too.
        SetUp();
        editorMode = EditorMode::REVIEW;
        EXPECT_EQ(playUntilKey(c.record, ESC, 100), PlaybackExit::LEAVE);
        // One picture for many passes: the recorder adds an entry only when video memory differs
        // from the last one, and clearing the LineBuffers at the end code does not darken the
        // video.
        ASSERT_EQ(recorder.shown.size(), 1u) << "the sign only ever shows the centred panel";
        EXPECT_EQ(describe(recorder.shown[0].lines[0]),
                  describe(lineWith(panelText("A"), centredAt("A", 80))));
        // With two panel ends a pass takes two holds, 36 ticks, so 100 ticks cover two whole
        // passes and part of a third. With one panel end the lines are cleared before the next
        // tick can see them lit.
        EXPECT_GE(tickLog.litStarts.size(), c.minHeldAgain);
        EXPECT_LE(tickLog.litStarts.size(), c.maxHeldAgain);
        // A hold of 18 ticks after every panel end: 100 / 18.
        EXPECT_GE(tickLog.holdStarts.size(), 5u);
        EXPECT_LE(tickLog.holdStarts.size(), 6u);
        for (std::size_t i = 1; i < tickLog.holdStarts.size(); ++i)
            EXPECT_GE(tickLog.holdStarts[i] - tickLog.holdStarts[i - 1], HOLD_TICKS)
                << "hold " << i;
        // Esc must have been taken out of the keyboard buffer, not just looked at, or the caller
        // of the playback would receive it a second time.
        EXPECT_FALSE(bios::peekKey().has_value());
    }
}

TEST_F(Playback, TwoLinesAreShownTogether) {
    startSign(80, 2, 'N');
    editorMode = EditorMode::REVIEW;
    EXPECT_EQ(playUntilKey(bytes({0x97, 'A', 'B', 0x92, 'C', 'D', 0x0D, 0x80}), ESC, 40),
              PlaybackExit::LEAVE);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(describe(recorder.shown[0].lines[0]),
              describe(lineWith(panelText("AB"), centredAt("AB", 80))));
    EXPECT_EQ(describe(recorder.shown[0].lines[1]),
              describe(lineWith(panelText("CD"), centredAt("CD", 80))));
}

TEST_F(Playback, EffectsShowTheCentredPanelAndRepeatableOnesAreNotHeld) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> record;
        // Only whether this is zero decides the check below: none at all for a repeatable effect,
        // or at least two hold starts within the 60 ticks.
        std::size_t holdsPerPass;
    };
    const Case cases[] = {
        {"scroll up, then held", bytes({0x97, 'A', 'B', 0x85, 0x80}), 1},
        {"flash twice, no hold", bytes({0x97, 'A', 'B', 0x8C, 0x8C, 0x80}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        editorMode = EditorMode::REVIEW;
        EXPECT_EQ(playUntilKey(c.record, ESC, 60), PlaybackExit::LEAVE);
        ASSERT_FALSE(recorder.shown.empty());
        // The effect ends on the centred panel (a flash passes through dark phases to it).
        const LineBuffer panel = lineWith(panelText("AB"), centredAt("AB", 80));
        // Steps of the effect are recorded as pictures of their own, so the panel is looked for
        // among all of them and not at a fixed index.
        EXPECT_TRUE(std::any_of(recorder.shown.begin(), recorder.shown.end(),
                                [&](const Shown& s) { return s.lines[0] == panel; }));
        if (c.holdsPerPass == 0)
            EXPECT_TRUE(tickLog.holdStarts.empty());
        else
            EXPECT_GE(tickLog.holdStarts.size(), 2u);
    }
}

TEST_F(Playback, EraseAllBlanksTheSignAtOnce) {
    editorMode = EditorMode::REVIEW;
    EXPECT_EQ(playUntilKey(bytes({0x97, 'X', 0x0D, 0x8E, 'A', 'B', 0x0D, 0x80}), ESC, 50),
              PlaybackExit::LEAVE);
    // The pictures come in the order X, dark, AB. The recorder skips a dark sign only while its
    // list is empty, so the erase after X does get an entry.
    ASSERT_GE(recorder.shown.size(), 3u);
    EXPECT_EQ(describe(recorder.shown[0].lines[0]),
              describe(lineWith(panelText("X"), centredAt("X", 80))));
    EXPECT_EQ(describe(recorder.shown[1].lines[0]), "dark");
    EXPECT_EQ(describe(recorder.shown[2].lines[0]),
              describe(lineWith(panelText("AB"), centredAt("AB", 80))));
    // The dark sign comes as soon as the X panel's hold is over, and is not held itself.
    EXPECT_NEAR(recorder.shown[1].seconds - recorder.shown[0].seconds, 18 / 18.2065, 0.1);
    // A tenth of a second is less than two ticks, while a held dark sign would stay for 18 ticks,
    // about 0.99 s.
    EXPECT_LT(recorder.shown[2].seconds - recorder.shown[1].seconds, 0.1);
}

TEST_F(Playback, CtrlCEndsTheProgramThroughTheQuitPath) {
    editorMode = EditorMode::REVIEW;
    // Playback runs inside the machine's run(), whose result is the exit status of the program.
    // Ctrl-C is 2E03h, scan code 2Eh with character 03h, and is struck at tick 5; the exit value
    // of the playback plays no part here.
    int status = machine->run([&] { playUntilKey(bytes({0x97, 'A', 0x0D, 0x80}), 0x2E03, 5); });
    EXPECT_EQ(status, ExitStatus::kQuit);
    EXPECT_GE(tickLog.ticks, 5u);
}

TEST_F(Playback, TravelModeMovesTheTextInAColumnAtATime) {
    editorMode = EditorMode::REVIEW;
    EXPECT_EQ(playUntilKey(bytes({0x82, 'A', 'B', 0x0D, 0x80}), ESC, 40), PlaybackExit::LEAVE);
    ASSERT_GE(recorder.shown.size(), 20u);
    // Each picture is the one before moved left, with at most one new column at the right.
    for (std::size_t i = 1; i < 20; ++i) {
        const LineBuffer& before = recorder.shown[i - 1].lines[0];
        const LineBuffer& after = recorder.shown[i].lines[0];
        // Columns 1 to 78 of the picture before must now stand at 0 to 77. What is right of them
        // is not compared, as that is where the new column comes in.
        EXPECT_TRUE(std::equal(before.begin() + 1, before.begin() + 79, after.begin()))
            << "picture " << i;
        double frames = (recorder.shown[i].seconds - recorder.shown[i - 1].seconds) /
                        std::chrono::duration<double>(platform::kFramePeriod).count();
        // Speed 2: two retraces a column, the copy starting the second.
        EXPECT_NEAR(frames, 2.0, 0.1) << "picture " << i;
    }
}

TEST_F(Playback, KeysInTheTail) {
    struct Case {
        const char* name;
        EditorMode mode;
        std::uint16_t key;
        PlaybackExit exit;
    };
    const Case cases[] = {
        {"review Esc", EditorMode::REVIEW, ESC, PlaybackExit::LEAVE},
        {"review F2", EditorMode::REVIEW, F2, PlaybackExit::EDIT},
        {"review F4", EditorMode::REVIEW, F4, PlaybackExit::RECREATE},
        {"review F9", EditorMode::REVIEW, F9, PlaybackExit::SEND_IMMEDIATE},
        {"preview Esc", EditorMode::PREVIEW, ESC, PlaybackExit::LEAVE},
        {"preview F2", EditorMode::PREVIEW, F2, PlaybackExit::EDIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        editorMode = c.mode;
        EXPECT_EQ(playUntilKey(bytes({0x97, 'A', 0x0D, 'B', 0x0D, 0x80}), c.key, 30), c.exit);
        // The key is struck at tick 30, perhaps just as a hold begins, and is read only in the
        // tail of a byte. The limit is therefore one full hold and two ticks of slack: 30 + 18 + 2
        // = 50.
        EXPECT_LT(tickLog.ticks, 30u + HOLD_TICKS + 2) << "ended at the next byte's tail";
        EXPECT_TRUE(machine->bellTimes().empty());
    }
}

TEST_F(Playback, AnyOtherKeyBeepsAndPlaybackGoesOn) {
    // F4 and F9 are refused in PREVIEW only; in REVIEW they end the playback, as the cases of
    // KeysInTheTail show.
    const std::pair<EditorMode, std::uint16_t> refused[] = {
        {EditorMode::REVIEW, 0x1E61},  // "a"
        {EditorMode::PREVIEW, F4},
        {EditorMode::PREVIEW, F9},
    };
    for (auto [mode, key] : refused) {
        SCOPED_TRACE(testing::Message() << std::hex << key);
        SetUp();
        editorMode = mode;
        // This key is waiting before playback starts, so an early tail meets it, long before Esc
        // arrives at tick 60.
        pressKey(key);
        EXPECT_EQ(playUntilKey(bytes({0x97, 'A', 0x0D, 0x80}), ESC, 60), PlaybackExit::LEAVE);
        // Exactly one bell shows that the refused key was also removed; left in the buffer it
        // would beep again at later tails.
        EXPECT_EQ(machine->bellTimes().size(), 1u);
        EXPECT_GE(tickLog.ticks, 60u);
    }
}

TEST_F(Playback, AUserGraphicPreviewIsCentredAndAnimated) {
    // Two fields of 4 columns, 7 high, at speed 4 (a tick a field).
    storeUserGraphic(6, 7, 2, 4, 4, {0x7F, 0x41, 0x41, 0x7F, 0x00, 0x3E, 0x3E, 0x00});
    // The slot given above counts from 0 and graphic numbers from 1, so slot 6 is graphic 7,
    // referred to as picture 107. The record has no "]": the 0Dh closes the open reference and
    // draws the picture.
    const auto record = graphicPreviewRecord(7);
    EXPECT_EQ(record, (std::array<std::uint8_t, 7>{0x97, '[', '1', '0', '7', 0x0D, 0x80}));
    editorMode = EditorMode::PREVIEW;
    EXPECT_EQ(playUntilKey(Columns(record.begin(), record.end()), ESC, 60), PlaybackExit::LEAVE);
    // The graphic takes 4 columns and one blank, 5 in all, so it starts at (80 - 5 + 1) / 2 = 38.
    const int at = (80 - 5 + 1) / 2;
    const LineBuffer field1 = lineWith({0x7F, 0x41, 0x41, 0x7F}, at);
    const LineBuffer field2 = lineWith({0x00, 0x3E, 0x3E, 0x00}, at);
    ASSERT_GE(recorder.shown.size(), 3u);
    // Equal neighbours are never recorded, so the two fields must alternate, beginning with the
    // first.
    for (std::size_t i = 0; i < recorder.shown.size(); ++i)
        EXPECT_EQ(recorder.shown[i].lines[0], i % 2 == 0 ? field1 : field2) << "picture " << i;
}

TEST_F(Playback, EscDuringAnAnimationEndsPlaybackBeforeItsNextFrame) {
    editorMode = EditorMode::REVIEW;
    // Picture 19: 12 frames at 3 ticks; Esc at tick 10 stops it early.
    EXPECT_EQ(playUntilKey(bytes({0x97, '[', '1', '9', ']', 0x0D, 0x80}), ESC, 10),
              PlaybackExit::LEAVE);
    // The whole animation would take 12 * 3 = 36 ticks. Ending before tick 33 means that the
    // twelfth frame was not reached.
    EXPECT_LT(tickLog.ticks, 3u * 11);
    // At 3 ticks a frame several frames have passed by tick 10, so more than one picture proves
    // that the animation was running when Esc came.
    EXPECT_GE(recorder.shown.size(), 2u);
}

}  // namespace
}  // namespace gm::message::test
