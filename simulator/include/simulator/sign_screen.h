#pragma once
// The sign picture on the CGA graphics screen: setting the screen up, the frame, the length bar,
// rendering the lines into the FrameBuffer and copying it to video memory.
//
// A sign screen is set up with setUpSignScreen (the editors, the virtual sign viewer); the text
// below the sign begins on text row 8.

#include "simulator/sign_renderer.h"
#include "simulator/sim_sign.h"

namespace gm::simulator {

// resetTimers, initSignScreen, resetSimSign, drawSignFrame and showFrameNow, in that order: the
// configured sign, dark in its frame, on a cleared graphics screen.
void setUpSignScreen(SignRenderer& r);

// Clears the 80x25 text screen, sets BIOS video mode 4 (320x200, 4 colours), selects palette 0
// (1 green, 2 red, 3 brown on black) and derives the sign's origin from the configured length.
void initSignScreen(SignRenderer& r);
// Port 3D9h: palette 0 (1 green, 2 red, 3 brown), black background. Setting a mode resets it, so
// a screen that gives mode 4 back selects it again.
void selectPalette0();

// Clears FrameBuffer rows 0-27 (the configuration screen does this on entry).
void clearFrameBuffer(SignRenderer& r);

// Clears FrameBuffer rows 0-27 and draws the red frame around the configured sign; derives the
// dot rows, the copy length and the length bar row. A sign longer than the preview's 128 columns
// gets a broken right side and a red double arrow beside it: the sign goes on past the picture.
void drawSignFrame(SignRenderer& r);

// The green length bar two rows below the frame, from the first dot column: columns 1..filled
// lit (ORed in), the rest up to `shown` dark. `shown` is held to the displayed length.
void drawLengthBar(SignRenderer& r, int shown, int filled);
// Darkens the length bar row over the displayed length.
void clearLengthBar(SignRenderer& r);

enum class LineSource { LINE_BUFFERS, SHADOW_LINES };

// Draws line `line` (1-3) of `source` into the FrameBuffer at that line's rows, four columns a
// 16-bit word, with interrupts disabled. Lines beyond the configured number draw nothing.
void renderLine(SignRenderer& r, int line, LineSource source);
// renderLine for lines 1..N; the current line stays as it was.
void renderAllLines(SignRenderer& r, LineSource source);

// Waits for the start of a vertical retrace (port 3DAh, bit 3), then copyFrameToVideo.
void showFrameNow(SignRenderer& r);
// Copies the copy length of FrameBuffer rows, with interrupts disabled, to both scan-line banks of
// video memory (offsets o and o + 2000h): each row is written once to each bank.
void copyFrameToVideo(SignRenderer& r);
// Only while the EditorMode is REVIEW or PREVIEW: waitTimers, then showFrameNow.
void showFrame(SignRenderer& r);

}  // namespace gm::simulator
