/*
 * Gives the nanoseconds since construction from a steady clock, which wall-clock changes do not
 * move.
 */
#include "platform/clock.h"

namespace gm::platform {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

Nanos RealClock::now() const {
    return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now() - start_);
}

}  // namespace gm::platform
