#pragma once
// The settings a Hayes modem keeps: S-registers and the letter options, with their factory values.

#include <array>
#include <cstdint>

#include "platform/clock.h"

namespace gm::sign {

// S-register numbers the model acts on.
namespace SReg {
inline constexpr int kAutoAnswerRings = 0;
inline constexpr int kRingCount = 1;
inline constexpr int kEscapeChar = 2;
inline constexpr int kCarriageReturn = 3;
inline constexpr int kLineFeed = 4;
inline constexpr int kBackspace = 5;
inline constexpr int kDialToneWaitS = 6;
inline constexpr int kCarrierWaitS = 7;
inline constexpr int kCommaPauseS = 8;
inline constexpr int kToneDurationMs = 11;
inline constexpr int kGuardTime50ths = 12;
inline constexpr int kDtrDelay100ths = 25;
inline constexpr int kCount = 28;
}  // namespace SReg

struct ModemRegisters {
    std::array<std::uint8_t, SReg::kCount> s{};
    bool echo = true;        // E
    bool verbose = true;     // V
    bool quiet = false;      // Q
    int resultSet = 4;       // X0-X4
    bool pulseDial = false;  // T or P as the default dial method
    int dcdMode = 1;         // &C: 0 DCD always on, 1 DCD follows the carrier
    int dtrMode = 2;         // &D: 0 ignored, 1 to command mode, 2 hang up, 3 hang up and reset
    int speaker = 1, volume = 2;

    // Factory settings (&F, and Z on a modem with nothing stored).
    static ModemRegisters factory();

    platform::Nanos guardTime() const {
        return platform::Nanos{std::int64_t{s[SReg::kGuardTime50ths]} * 20'000'000};
    }
    platform::Nanos dtrDelay() const {
        return platform::Nanos{std::int64_t{s[SReg::kDtrDelay100ths]} * 10'000'000};
    }
    platform::Nanos seconds(int reg) const {
        return platform::Nanos{std::int64_t{s[reg]} * 1'000'000'000};
    }
};

}  // namespace gm::sign
