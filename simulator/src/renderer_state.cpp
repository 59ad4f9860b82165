/*
 * Resets the shared renderer state to its defaults except for the beep setting, and drops
 * animations.
 */
#include "simulator/renderer_state.h"

namespace gm::simulator {

void resetRendererState() {
    bool beep = renderer.beep;
    renderer = RendererState{};
    renderer.beep = beep;
}

void dropAnimation() {
    renderer.animation.present = false;
    renderer.animation.played = false;
}

}  // namespace gm::simulator
