#pragma once
// The three tick countdowns, in timer ticks (about 18.2 a second; 18 is the program's second).
// The timer-tick service subtracts 1 from each that is not 0; everyone else only sets one and
// polls it for 0. Every access is a single byte.

#include <cstdint>

namespace gm {

extern std::uint8_t holdTimer;  // how long the shown panel must still stay
extern std::uint8_t stepTimer;  // how long the shown animation frame or effect step must still stay
extern std::uint8_t linkTimer;  // the communications code's pauses

}  // namespace gm
