/*
 * Defines the three sign timers, all zero at start.
 */
#include "simulator/sign_timers.h"

namespace gm {

std::uint8_t holdTimer = 0;
std::uint8_t stepTimer = 0;
std::uint8_t linkTimer = 0;

}  // namespace gm
