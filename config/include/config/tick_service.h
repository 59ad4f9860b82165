#pragma once
// The timer-tick service: three countdowns in timer ticks that every timed wait of the program
// polls. The handler only decrements them; the rest of the program only sets and reads them,
// each with a single byte access.

#include <cstdint>

namespace gm::config {

// The program's one-second unit (the tick runs at about 18.2 Hz).
inline constexpr std::uint8_t kTicksPerSecond = 18;

// Simulator pacing and modem pauses.
extern std::uint8_t& holdTimer;
extern std::uint8_t& stepTimer;
// Link pauses.
extern std::uint8_t& linkTimer;

// Saves the current timer-tick (INT 1Ch) vector for the exit path (savedTickVector) and points it
// at tickHandler; the countdowns start at 0. Installing twice keeps the first saved vector.
void installTickService();
// Once a tick: holdTimer, stepTimer and linkTimer, in that order, each less 1 unless already 0.
// Does not chain to the handler it replaced.
void tickHandler();

}  // namespace gm::config
