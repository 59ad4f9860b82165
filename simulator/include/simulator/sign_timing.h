#pragma once
// The simulator's pacing: travel columns counted in vertical retraces, panels and steps held by
// the tick countdowns. A waiting key ends every wait early and stays in the keyboard buffer for
// the caller.

#include <array>
#include <cstdint>

#include "simulator/sign_renderer.h"

namespace gm::simulator {

// Retraces waited after each travel column, for travel speeds 1-4 (index speed - 1).
inline constexpr std::array<std::uint8_t, 4> STEP_DELAY_TABLE = {3, 2, 1, 0};
// Ticks a panel stays shown at least.
inline constexpr std::uint8_t HOLD_TICKS = 18;

// Waits `retraces` vertical retraces; returns at once when a key is waiting (not consuming it).
// 0 returns without touching the retrace port.
void stepDelay(SignRenderer& r, int retraces);
// Waits until holdTimer is 0 or a key is waiting, then until stepTimer is 0 or a key is waiting.
void waitTimers(SignRenderer& r);
// waitTimers, then holdTimer := HOLD_TICKS.
void holdPanel(SignRenderer& r);
// The sign's holdTimer and stepTimer := 0.
void resetTimers(SignRenderer& r);
// Only in REVIEW mode: renderAllLines from the LineBuffers, stepDelay of the current step delay,
// showFrame.
void refreshStep(SignRenderer& r);

}  // namespace gm::simulator
