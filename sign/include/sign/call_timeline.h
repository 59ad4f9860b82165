#pragma once
// What happens on the line after ATD, worked out in advance as a list of timed steps: a pure
// function of the dial string, the far end's behaviour and the modem's settings.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "sign/modem_registers.h"
#include "sign/modem_results.h"

namespace gm::sign {

// How the called line behaves, from the [virtual_line] settings.
enum class FarEnd { Answers, Busy, NoAnswer, NoDialtone };

// Ring cadence of the telephone network: 2 s of ringing every 6 s, the first ring 2 s after the
// last digit; an answering sign picks up at the end of its last ring, and the carriers need 3 s.
inline constexpr platform::Nanos kFirstRingDelay{2'000'000'000};
inline constexpr platform::Nanos kRingPeriod{6'000'000'000};
inline constexpr platform::Nanos kRingLength{2'000'000'000};
inline constexpr platform::Nanos kHandshake{3'000'000'000};
inline constexpr platform::Nanos kDialToneDetect{1'000'000'000};
inline constexpr platform::Nanos kBusyDetect{2'000'000'000};
inline constexpr platform::Nanos kPulseStep{100'000'000};  // one pulse at 10 pulses a second
inline constexpr platform::Nanos kPulseGap{750'000'000};   // between pulsed digits

struct DialedNumber {
    std::string digits;      // what reaches the exchange: 0-9 * # A-D
    platform::Nanos length;  // time spent dialling, pauses included
};

// Reads a dial string: T and P choose the method, "," pauses S8 seconds, W waits for a second dial
// tone; digits are dialled; dashes, parentheses, blanks and anything else are left out.
DialedNumber readDialString(const std::string& dialString, const ModemRegisters& regs);

struct CallStep {
    enum class Kind { Ring, Connect, Fail } kind;
    platform::Nanos at;                            // from the moment D was carried out
    ModemResult failure = ModemResult::NoCarrier;  // for Fail
};

// The steps of one call, ending in Connect or Fail. `rings` is how many rings an answering sign
// lets pass; the call fails with NO CARRIER when the carrier has not come by S7 after dialling.
std::vector<CallStep> callTimeline(FarEnd, int rings, platform::Nanos dialLength,
                                   const ModemRegisters& regs);

}  // namespace gm::sign
