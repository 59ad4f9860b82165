#pragma once
// The transition effects that replace the shown panel by the new one on the simulated sign.
//
// On entry the ShadowLines hold what is on screen (the previous panel, as saveLines kept it when
// it was shown), the LineBuffers the new panel, the written-lines mask (renderer_state.h) the
// lines the new panel wrote. Each step changes the ShadowLines, renders them, calls showFrame and
// sets stepTimer to the effect's step time, so the next step's showFrame waits for it (a step time
// of 0 waits for the next retrace). On return both line sets hold the new panel, the current line
// is as on entry and rewindLine has run. The interpreter calls them only while a message plays.

#include "simulator/sign_renderer.h"

namespace gm::simulator {

// The block of adjacent lines a row effect moves, as one column of 8 x count dot rows (bit 0 of
// the first line is block row 0). count 0: no block, the effect does nothing.
struct EffectBlock {
    int first = 1;
    int count = 0;
    int rows() const { return 8 * count; }
};
// From the written-lines mask: lines 1-2 or 2-3 are a pair, 1 and 3 or all three are three lines;
// one line is the current line alone unless its content is tall (its tallCount or saved tallCount
// not 0), which takes its tall partners as well.
EffectBlock effectBlock(SignRenderer& r);

// Step times in timer ticks.
inline constexpr int SCROLL_STEP_TICKS = 1;
inline constexpr int WIPE_STEP_TICKS = 0;
inline constexpr int ROW_WIPE_STEP_TICKS = 1;
inline constexpr int SHUTTER_STEP_TICKS = 1;
inline constexpr int FLASH_PHASE_TICKS = 3;
inline constexpr int TYPE_ON_STEP_TICKS = 3;
inline constexpr int BURST_STEP_TICKS = 3;
inline constexpr int SPREAD_STEP_TICKS = 2;
inline constexpr int SPARKLE_STEP_TICKS = 1;
inline constexpr int DISSOLVE_STEP_TICKS = 1;

// 85h, 86h: the new panel pushes the old one up (down) through the block, R steps; a pair on a
// two-line sign first moves the old one a row with a dark row entering.
void effectScrollUp(SignRenderer& r);
void effectScrollDown(SignRenderer& r);
// 87h-89h: two columns of all lines a step, L/2 steps, from the edges in, from the centre out, or
// both halves left to right; the written lines' old content is gone at the first shown step, and
// a step whose two columns are dark everywhere is neither shown nor timed.
void effectWipeIn(SignRenderer& r);
void effectWipeOut(SignRenderer& r);
void effectDoubleWipe(SignRenderer& r);
// 8Ah, 8Bh: a dark boundary row moves up (down) the block, the new panel behind it, R + 1 steps.
void effectWipeUp(SignRenderer& r);
void effectWipeDown(SignRenderer& r);
// AAh: the old panel closes to the block's middle in R/2 steps, the new one opens from it in R/2;
// a pair or three lines end with one more step showing the whole panel.
void effectShutter(SignRenderer& r);

// 8Ch: the written lines go dark and light up with the new panel three times.
void effectFlash(SignRenderer& r);
// 8Dh: the typing group (the current line and its tall partners) shows its characters one at a
// time from the left.
void effectTypeOn(SignRenderer& r);
// 8Fh, 90h: the panel is shown at once as placed from the left, or moved to the right edge. They
// also run in the editing modes (showing nothing there), since the flush is where the panel lies.
void showFlushLeft(SignRenderer& r);
void showFlushRight(SignRenderer& r);
// ABh, and ACh on the BIRCH model (`spark` true: the spark frames, 2 ticks a step): three frames
// from a table at the centre of the block, then the new panel. Written lines without a lit dot are
// first taken out of the mask.
void effectBurst(SignRenderer& r, bool spark = false);
// ACh on the other models: the panel's halves emerge at the centre, slide out to the edges and
// rise to their places in R steps. Only while `contentPending` (the panel has not been shown).
void effectSpread(SignRenderer& r, bool contentPending);
// AEh: 16 steps of single dark dots running over the new panel in diagonal streaks.
void effectSparkle(SignRenderer& r);
// AFh: the old panel crumbles away and the new one builds up in ten steps; only while a message
// plays and `contentPending`, otherwise it only rewinds the line.
void effectDissolve(SignRenderer& r, bool contentPending);

}  // namespace gm::simulator
