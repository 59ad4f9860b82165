/*
 * Paces the simulated sign by polling the vertical retrace and the sign timers; a waiting key cuts
 * every wait short.
 */
#include "simulator/sign_timing.h"

#include "platform/pc.h"
#include "retrace.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_screen.h"

namespace gm::simulator {

namespace {

// The BIOS keyboard status: the key stays in the buffer for whoever reads keys.
bool keyWaiting() {
    return bios::peekKey().has_value();
}

}  // namespace

void stepDelay(int retraces) {
    for (int i = 0; i < retraces; ++i) {
        // A call made during a retrace counts the rest of it as the first.
        while (!inVerticalRetrace()) {
        }
        if (keyWaiting()) return;
        while (inVerticalRetrace()) {
        }
    }
}

void waitTimers() {
    while (holdTimer != 0 && !keyWaiting()) {
    }
    while (stepTimer != 0 && !keyWaiting()) {
    }
}

void holdPanel() {
    // An earlier hold runs out before the timer is reloaded; the new hold is not waited for here.
    waitTimers();
    holdTimer = HOLD_TICKS;
}

void resetTimers() {
    holdTimer = 0;
    stepTimer = 0;
    linkTimer = 0;
}

void refreshStep() {
    if (editorMode != EditorMode::REVIEW) return;
    renderAllLines(LineSource::LINE_BUFFERS);
    stepDelay(simSign.stepDelayRetraces);
    showFrame();
}

}  // namespace gm::simulator
