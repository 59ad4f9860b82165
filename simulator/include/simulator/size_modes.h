#pragma once
// The size-mode switches of the slim and wide codes, also used around a tall user graphic. The
// double-height pair is lines 1 and 2, or lines 2 and 3 on a three-line sign when the current
// line is not line 1.

#include "simulator/sign_renderer.h"

namespace gm::simulator {

// Wide: back to normal (to returnLine). Slim: to wide. Normal: remembers the current line as
// returnLine, sets the size-switch flag, goes to wide on the pair's upper line.
void selectWideMode(SignRenderer& r);
// The same with slim and wide exchanged.
void selectSlimMode(SignRenderer& r);

// Makes `line` current: the write position goes to its start when no column of the line is used
// yet, otherwise keeps its column.
void moveToLine(SignRenderer& r, int line);

}  // namespace gm::simulator
