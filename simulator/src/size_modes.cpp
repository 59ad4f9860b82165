/*
 * Switches the two-line sizes on and off and moves the cursor between lines. Selecting the active
 * size again returns to normal and to the line the cursor came from.
 */
#include "simulator/size_modes.h"

#include "simulator/renderer_state.h"
#include "simulator/sign_geometry.h"
#include "simulator/sim_sign.h"

namespace gm::simulator {

namespace {

void selectTallMode(SignRenderer& r, SizeMode mode, SizeMode other) {
    SimSign& s = r.sign;
    if (s.sizeMode == mode) {
        s.sizeMode = SizeMode::NORMAL;
        if (r.state.returnLine != 0) moveToLine(r, r.state.returnLine);
        return;
    }
    // Changing straight between the two sizes keeps the cursor and the return line.
    if (s.sizeMode == other) {
        s.sizeMode = mode;
        return;
    }
    r.state.returnLine = s.cursor.line;
    int target = r.geometry().lines == 3 && s.cursor.line != 1 ? 2 : 1;
    r.state.sizeSwitch = true;
    s.sizeMode = mode;
    moveToLine(r, target);
}

}  // namespace

void selectWideMode(SignRenderer& r) {
    selectTallMode(r, SizeMode::WIDE, SizeMode::SLIM);
}

void selectSlimMode(SignRenderer& r) {
    selectTallMode(r, SizeMode::SLIM, SizeMode::WIDE);
}

void moveToLine(SignRenderer& r, int line) {
    SimSign& s = r.sign;
    if (line < 1 || line > SIGN_LINES) return;
    s.cursor.line = line;
    // The column is counted from the line start, so an unused line starts at its start.
    if (s.cursor.remaining == r.geometry().length) s.cursor.column = 0;
}

}  // namespace gm::simulator
