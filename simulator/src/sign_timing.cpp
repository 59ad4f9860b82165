/*
 * Paces the sign with two countdown timers and with counted vertical retraces, and lets a waiting
 * key cut each wait short.
 */
#include "simulator/sign_timing.h"

#include "simulator/editor_mode.h"
#include "simulator/sign_screen.h"

namespace gm::simulator {

namespace {

// The keyboard status: the key stays in the buffer for whoever reads keys.
bool keyWaiting(SignRenderer& r) {
    return r.host.peekKey().has_value();
}

}  // namespace

// Waiting for both the start and the end of a retrace keeps one retrace from being counted twice.
void stepDelay(SignRenderer& r, int retraces) {
    for (int i = 0; i < retraces; ++i) {
        while (!r.host.inVerticalRetrace()) {
        }
        if (keyWaiting(r)) return;
        while (r.host.inVerticalRetrace()) {
        }
    }
}

void waitTimers(SignRenderer& r) {
    // The key check is also the platform call at which a due tick can run.
    while (r.pacing.holdTimer != 0 && !keyWaiting(r)) {
    }
    while (r.pacing.stepTimer != 0 && !keyWaiting(r)) {
    }
}

void holdPanel(SignRenderer& r) {
    // The previous panel's hold must run out before the new one starts.
    waitTimers(r);
    r.pacing.holdTimer = HOLD_TICKS;
}

void resetTimers(SignRenderer& r) {
    r.pacing.holdTimer = 0;
    r.pacing.stepTimer = 0;
}

void refreshStep(SignRenderer& r) {
    if (r.pacing.mode != EditorMode::REVIEW) return;
    renderAllLines(r, LineSource::LINE_BUFFERS);
    stepDelay(r, r.sign.stepDelayRetraces);
    showFrame(r);
}

}  // namespace gm::simulator
