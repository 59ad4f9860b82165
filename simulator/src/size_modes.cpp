/*
 * Switches the sign between normal size and two tall modes that share one toggle. Entering a tall
 * mode saves the cursor line, and choosing the same mode again restores it.
 */
#include "simulator/size_modes.h"

#include "simulator/renderer_state.h"
#include "simulator/sign_geometry.h"
#include "simulator/sim_sign.h"

namespace gm::simulator {

namespace {

void selectTallMode(SizeMode mode, SizeMode other) {
    SimSign& s = simSign;
    if (s.sizeMode == mode) {
        s.sizeMode = SizeMode::NORMAL;
        if (renderer.returnLine != 0) moveToLine(renderer.returnLine);
        return;
    }
    // Going from one tall mode to the other keeps the cursor and the saved return line.
    if (s.sizeMode == other) {
        s.sizeMode = mode;
        return;
    }
    renderer.returnLine = s.cursor.line;
    int target = currentGeometry().lines == 3 && s.cursor.line != 1 ? 2 : 1;
    renderer.sizeSwitch = true;
    s.sizeMode = mode;
    moveToLine(target);
}

}  // namespace

void selectWideMode() {
    selectTallMode(SizeMode::WIDE, SizeMode::SLIM);
}

void selectSlimMode() {
    selectTallMode(SizeMode::SLIM, SizeMode::WIDE);
}

void moveToLine(int line) {
    SimSign& s = simSign;
    if (line < 1 || line > SIGN_LINES) return;
    s.cursor.line = line;
    // The column is counted from the line start, so an unused line starts at its start.
    if (s.cursor.remaining == currentGeometry().length) s.cursor.column = 0;
}

}  // namespace gm::simulator
