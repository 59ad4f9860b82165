#pragma once
// Machine time: a monotonic count of nanoseconds since the machine started, either following the
// host (real) or moved only by the idle step (virtual, for tests and automation).

#include <chrono>
#include <cstdint>

namespace gm::platform {

using Nanos = std::chrono::nanoseconds;

class Clock {
  public:
    virtual ~Clock() = default;
    // Time since the machine started.
    virtual Nanos now() const = 0;
    // True when waiting is done by jumping time rather than sleeping.
    virtual bool isVirtual() const = 0;
    // Waits until `deadline` (or returns at once when it has passed). The real clock leaves the
    // sleeping to the front-end; the virtual clock jumps there.
    virtual void advanceTo(Nanos deadline) = 0;
};

class RealClock final : public Clock {
  public:
    RealClock();
    Nanos now() const override;
    bool isVirtual() const override { return false; }
    void advanceTo(Nanos) override {}

  private:
    std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
  public:
    Nanos now() const override { return now_; }
    bool isVirtual() const override { return true; }
    void advanceTo(Nanos deadline) override {
        if (deadline > now_) now_ = deadline;
    }

  private:
    Nanos now_{0};
};

// The PC timer: 1193182 Hz divided by 65536, about 18.2065 ticks a second.
inline constexpr std::uint64_t kPitHz = 1193182;
inline constexpr std::uint64_t kPitDivisor = 65536;

// Number of whole timer ticks in `t` (exact, without overflow for centuries of machine time).
inline std::uint64_t ticksAt(Nanos t) {
    if (t.count() <= 0) return 0;
    auto ns = static_cast<std::uint64_t>(t.count());
    std::uint64_t whole = (ns / 1'000'000'000ULL) * kPitHz;
    std::uint64_t part = (ns % 1'000'000'000ULL) * kPitHz;  // below 1.2e15
    whole += part / 1'000'000'000ULL;
    return whole / kPitDivisor;
}

// The first moment at which tick number `tick` has happened.
inline Nanos tickTime(std::uint64_t tick) {
    std::uint64_t k = tick * kPitDivisor;
    std::uint64_t ns =
        (k / kPitHz) * 1'000'000'000ULL + ((k % kPitHz) * 1'000'000'000ULL + kPitHz - 1) / kPitHz;
    return Nanos{static_cast<std::int64_t>(ns)};
}

// One pass of an empty count-down loop (DEC, JNZ) as the station's busy waits count them: 1 us,
// about what a 10 MHz AT-class PC takes. Such a wait costs program time, never a busy host core.
inline constexpr Nanos kCountdownPassTime{1'000};

// Vertical retrace of the CGA card: a 59.92 Hz frame whose first millisecond is the retrace.
inline constexpr Nanos kFramePeriod{16'688'000};
inline constexpr Nanos kRetraceLength{1'000'000};

inline bool inVerticalRetrace(Nanos t) {
    return (t.count() % kFramePeriod.count()) < kRetraceLength.count();
}

// The next moment after `t` at which the retrace bit changes.
inline Nanos nextRetraceEdge(Nanos t) {
    std::int64_t frame = t.count() / kFramePeriod.count();
    std::int64_t phase = t.count() % kFramePeriod.count();
    std::int64_t base = frame * kFramePeriod.count();
    if (phase < kRetraceLength.count()) return Nanos{base + kRetraceLength.count()};
    return Nanos{base + kFramePeriod.count()};
}

}  // namespace gm::platform
