#pragma once
// A virtual clock for tests that cannot hang: when the idle step keeps asking for a moment that
// has already come (virtual time standing still while the program polls), it throws instead of
// letting the test spin for ever.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/clock.h"

namespace gm::test {

struct VirtualTimeStopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class StallGuardClock final : public platform::Clock {
  public:
    // Idle steps in a row that may leave time where it is before the guard throws.
    static constexpr std::uint64_t kMaxStandstill = 100'000;

    platform::Nanos now() const override { return now_; }
    bool isVirtual() const override { return true; }
    void advanceTo(platform::Nanos deadline) override {
        if (deadline > now_) {
            now_ = deadline;
            standstill_ = 0;
            return;
        }
        if (++standstill_ > kMaxStandstill)
            throw VirtualTimeStopped("virtual time stood still at " + std::to_string(now_.count()) +
                                     " ns");
    }

  private:
    platform::Nanos now_{0};
    std::uint64_t standstill_ = 0;
};

}  // namespace gm::test
