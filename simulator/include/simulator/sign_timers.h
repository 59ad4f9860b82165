#pragma once
// The three tick countdowns the simulator paces itself by, in timer ticks (about 18.2 a second;
// 18 is the program's second). They are the timer-tick service's: it subtracts 1 from each that
// is not 0; everyone else only sets one and polls it for 0.

#include "config/tick_service.h"

namespace gm {

using config::holdTimer;  // how long the shown panel must still stay
using config::linkTimer;  // the communications code's pauses
using config::stepTimer;  // how long the shown animation frame or effect step must still stay

}  // namespace gm
