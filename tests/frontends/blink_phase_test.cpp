/*
 * Checks which parts of a screen blink and when the picture must next change for it.
 * blinkingOnScreen reads a Video and gives a BlinkUse, and nextBlinkChange takes such a value with
 * a time and gives the next edge, or nothing if nothing blinks. The last test compares those edges
 * with the platform's own blink phases, so the two cannot drift apart.
 */
#include "common/blink_phase.h"

#include <gtest/gtest.h>

#include "platform/screen_image.h"

namespace gm::frontends {
namespace {

using platform::kFramePeriod;
using platform::Nanos;
using platform::Video;

Nanos frames(std::int64_t n) {
    return Nanos{n * kFramePeriod.count()};
}

TEST(BlinkingOnScreen, FollowsCursorBlinkBitAndMode) {
    struct Case {
        const char* name;
        void (*setUp)(Video&);
        bool cursor, characters;
    };
    const Case cases[] = {
        {"text, default cursor", [](Video&) {}, true, false},
        {"text, cursor disabled",
         [](Video& v) {
             v.setCursorShape({0x20, 0x07});
         },
         false, false},
        {"text, cursor start below the cell",
         [](Video& v) {
             v.setCursorShape({0x0E, 0x0F});
         },
         false, false},
        {"text, cursor off the screen",
         [](Video& v) {
             v.setCursorPosition(0, {25, 0});
         },
         false, false},
        {"blink bit and a blinking cell",
         [](Video& v) {
             v.setCursorShape({0x20, 0x07});
             // Offset 2 * 1999 + 1 = 3999 is the attribute byte of the last cell, and bit 7 of 87h
             // asks for blinking. The cursor is disabled so that only the cell can count.
             v.poke(2 * (80 * 24 + 79) + 1, 0x87);
         },
         false, true},
        {"blinking cell on another page",
         [](Video& v) {
             v.setCursorShape({0x20, 0x07});
             v.poke(platform::kTextPageSize + 1, 0x87);
         },
         false, false},
        {"bright background instead of blink",
         [](Video& v) {
             v.setCursorShape({0x20, 0x07});
             v.poke(1, 0x87);
             // 09h leaves the blink bit (20h) off, so bit 7 of an attribute means a bright
             // background. The 21h used further down has blink on but the display bit (08h) off.
             v.writeModeControl(0x09);
         },
         false, false},
        {"graphics mode", [](Video& v) { v.setMode(4); }, false, false},
        {"display off",
         [](Video& v) {
             v.poke(1, 0x87);
             v.writeModeControl(0x21);
         },
         false, false},
    };
    for (const Case& c : cases) {
        Video v;
        v.setMode(3);
        c.setUp(v);
        BlinkUse use = blinkingOnScreen(v);
        EXPECT_EQ(use.cursor, c.cursor) << c.name;
        EXPECT_EQ(use.characters, c.characters) << c.name;
    }
}

TEST(NextBlinkChange, IsTheNextPhaseEdge) {
    struct Case {
        const char* name;
        BlinkUse use;
        Nanos t;
        std::optional<Nanos> next;
    };
    // The cursor changes every 8 frames and characters every 16. A time exactly on an edge gives
    // the following edge, never itself, and with both blinking the nearer one wins: from 17 it is
    // 24, not 32.
    const Case cases[] = {
        {"nothing blinks", {false, false}, frames(3), std::nullopt},
        {"cursor from the start", {true, false}, Nanos{0}, frames(8)},
        {"cursor just before an edge", {true, false}, frames(8) - Nanos{1}, frames(8)},
        {"cursor on an edge", {true, false}, frames(8), frames(16)},
        {"characters", {false, true}, frames(9), frames(16)},
        {"characters on an edge", {false, true}, frames(16), frames(32)},
        {"both: the cursor's edges", {true, true}, frames(17), frames(24)},
    };
    for (const Case& c : cases) EXPECT_EQ(nextBlinkChange(c.use, c.t), c.next) << c.name;
}

TEST(NextBlinkChange, PhasesFlipExactlyThere) {
    for (std::int64_t start : {0, 5, 8, 15, 16, 31}) {
        // Slightly past the frame's start, so the times tested do not lie on an edge. The phase
        // must hold until one nanosecond before the reported edge and differ on it.
        Nanos t = frames(start) + Nanos{1000};
        Nanos edge = *nextBlinkChange({true, false}, t);
        EXPECT_EQ(platform::cursorBlinkOn(edge - Nanos{1}), platform::cursorBlinkOn(t)) << start;
        EXPECT_NE(platform::cursorBlinkOn(edge), platform::cursorBlinkOn(t)) << start;
        edge = *nextBlinkChange({false, true}, t);
        EXPECT_EQ(platform::characterBlinkOn(edge - Nanos{1}), platform::characterBlinkOn(t))
            << start;
        EXPECT_NE(platform::characterBlinkOn(edge), platform::characterBlinkOn(t)) << start;
    }
}

}  // namespace
}  // namespace gm::frontends
