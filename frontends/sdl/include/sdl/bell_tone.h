#pragma once
// The bell as the window sounds it: a short square-wave tone like a PC speaker's.

#include <cstdint>
#include <vector>

namespace gm::sdl {

inline constexpr double kBellSeconds = 0.1;
inline constexpr double kBellHz = 800.0;

// Signed 16-bit mono samples of one bell at `sampleRate`, faded in and out over a few
// milliseconds so that it does not click.
std::vector<std::int16_t> bellTone(int sampleRate);

}  // namespace gm::sdl
