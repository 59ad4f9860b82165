#pragma once
// Characters, pictures and fields into the LineBuffers: the glyphs of the sign's character
// generator, the built-in pictures and user graphics, the double-height slim and wide sizes, and
// the centring of a finished line. The interpreter decides which operation runs for which code;
// these decide what it does to the dots.

#include <cstdint>
#include "simulator/sign_renderer.h"

namespace gm::simulator {

// Places (panel mode) or travels in (travel mode) the glyph of (code + bank) mod 256, with its
// trailing blank columns in the standard bank. A full line rings the bell when the beep flag is
// set; a character cut off at the line end rings it always, unless the unique-bank exception
// applies.
void putSignCharacter(SignRenderer& r, std::uint8_t code);

// Writes one column byte at the write position of the current line (the last column in travel
// mode), rotated for the matrix rules, or split over the current line and the one below in slim
// and wide size.
void putColumn(SignRenderer& r, std::uint8_t column);

// The first column a panel writes to line `line` (1-3) clears it first (panel mode only), and
// removes the other half of tall content the previous panel left; sets the line's written flag
// and its bit in the written-lines mask.
void markLineWritten(SignRenderer& r, int line);

// Clears the lines that still hold tall content of the previous panel (from the saved
// tallCounts), except lines already written in this panel.
void clearTallNeighbours(SignRenderer& r);

// Centres what the panel wrote (a trailing blank column counts as free), moving tallCounts and
// the animation's start column with it, then clears the written flags and rewinds the cursor.
void finishLine(SignRenderer& r);

// Draws the picture the digit slots name and clears the slots: 1-100 built-in, 101-200 user
// graphic 1-100; anything else, or an empty user graphic slot, draws nothing.
void drawPicture(SignRenderer& r);

// Sets the three digit slots to 0.
void clearPictureDigits(SignRenderer& r);

// Shows the remaining frames of the panel's animated picture, each for its frame time; stops
// before a frame when Ctrl-C, Esc or F2 is waiting, leaving the key.
void playAnimation(SignRenderer& r);

// Restarts the panel's animated picture at frame 1 and shows that frame.
void stepAnimation(SignRenderer& r);

// Ticks an animation frame stays shown at `speed` (2-5, and 1 for one second a field).
int animationFrameTicks(SignRenderer& r, int speed);

// The time of day from the PC's clock on a 12-hour dial, in bold digits around the colon.
void putTimeField(SignRenderer& r);
// "X", the degree sign and "F" or "C": the preview has no thermometer.
void putTemperatureField(SignRenderer& r, bool celsius);

}  // namespace gm::simulator
