#pragma once
// Operations on the LineBuffers, the ShadowLines and their counters. L is the configured sign
// length as the simulator uses it (at most 128 columns, see SignGeometry).

#include "simulator/sign_renderer.h"

namespace gm::simulator {

// Clears the current line's LineBuffer and zeroes its tallCount.
void clearLine(SignRenderer& r);
// Clears the current line's shadow line and zeroes its saved tallCount.
void clearShadowLine(SignRenderer& r);
// Clears all three LineBuffers and all three shadow lines; the counters stay.
void clearAllLines(SignRenderer& r);
// LineBuffers to ShadowLines, tallCounts to saved tallCounts.
void saveLines(SignRenderer& r);
// ShadowLines back to the LineBuffers; the counters stay.
void restoreLines(SignRenderer& r);
// Write position to the start of the current line, L columns remaining, tallCounts to saved
// tallCounts.
void rewindLine(SignRenderer& r);

// Moves the lines a travel column affects one column to the left, with interrupts disabled. With
// T1-T3 the tallCounts as the step begins:
//   current line 1: line 1; line 2 when T1 != 0 or the size mode is wide; line 3 when line 2 moves
//                   by this rule and T3 != 0;
//   current line 2: line 2; line 1 when T1 != 0; line 3 when the size mode is not normal or
//                   T3 != 0;
//   current line 3: line 3; line 2 when T3 != 0; line 1 when T3 != 0 and T1 != 0;
// then every line not yet moved whose leaveCount is not 0. Moving a line decrements its tallCount
// and leaveCount where not 0, copies columns 1..L-1 to 0..L-2 and clears column L-1.
void scrollStep(SignRenderer& r);

}  // namespace gm::simulator
