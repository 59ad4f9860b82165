/*
 * Resets the renderer state to its defaults, keeping only the beep setting, and clears the
 * animation's flags.
 */
#include "simulator/sign_renderer.h"

namespace gm::simulator {

void resetRendererState(SignRenderer& r) {
    bool beep = r.state.beep;
    r.state = RendererState{};
    r.state.beep = beep;
}

void dropAnimation(SignRenderer& r) {
    r.state.animation.present = false;
    r.state.animation.played = false;
}

}  // namespace gm::simulator
