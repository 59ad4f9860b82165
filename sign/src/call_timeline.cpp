/*
 * Works out when everything in an outgoing call will happen before any of it does. The dial string
 * becomes digits and the time dialling takes; that length and the far end's behaviour then become
 * a list of steps. Step times are offsets from the start of the call, in rising order, and the
 * list ends with a Connect or a Fail.
 */
#include "sign/call_timeline.h"

#include <cctype>

namespace gm::sign {

using platform::Nanos;

DialedNumber readDialString(const std::string& dialString, const ModemRegisters& regs) {
    // T and P switch the method for the digits after them, so one string can mix both. Characters
    // not listed below, such as dashes, add neither digit nor time.
    DialedNumber out{{}, Nanos{0}};
    bool pulse = regs.pulseDial;
    Nanos tone{std::int64_t{regs.s[SReg::kToneDurationMs]} *
               2'000'000};  // the tone and the gap after it
    for (char raw : dialString) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c == 'T')
            pulse = false;
        else if (c == 'P')
            pulse = true;
        else if (c == ',')
            out.length += regs.seconds(SReg::kCommaPauseS);
        else if (c == 'W')
            out.length += kDialToneDetect;
        else if ((c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D')) {
            out.digits += c;
            if (!pulse)
                out.length += tone;
            else if (c >= '0' && c <= '9')
                out.length += kPulseStep * (c == '0' ? 10 : c - '0') + kPulseGap;
            // A pulse line has no * # A-D: the modem skips them.
        }
    }
    return out;
}

std::vector<CallStep> callTimeline(FarEnd far, int rings, Nanos dialLength,
                                   const ModemRegisters& regs) {
    using Kind = CallStep::Kind;
    const int x = regs.resultSet;
    if (far == FarEnd::NoDialtone && detectsDialTone(x))
        return {{Kind::Fail, regs.seconds(SReg::kDialToneWaitS), ModemResult::NoDialtone}};
    // With dial-tone detection the modem dials once it hears the tone; blind, it waits S6 first.
    Nanos dialled =
        (detectsDialTone(x) ? kDialToneDetect : regs.seconds(SReg::kDialToneWaitS)) + dialLength;
    // S7 runs from the end of dialling. Blind, with S6 = 2, S7 = 50 and a dial length of 1 s,
    // dialled is 3 s and giveUp 53 s.
    Nanos giveUp = dialled + regs.seconds(SReg::kCarrierWaitS);
    if (far == FarEnd::Busy && detectsBusy(x))
        return {{Kind::Fail, dialled + kBusyDetect, ModemResult::Busy}};

    std::vector<CallStep> steps;
    if (far == FarEnd::Answers || far == FarEnd::NoAnswer) {
        // An unanswered line rings until giveUp breaks the loop; the large count only stands for
        // no end.
        int ringsHeard = far == FarEnd::Answers ? rings : 1 << 20;
        for (int k = 0; k < ringsHeard; ++k) {
            Nanos at = dialled + kFirstRingDelay + kRingPeriod * k;
            if (at >= giveUp) break;
            steps.push_back({Kind::Ring, at});
        }
        if (far == FarEnd::Answers) {
            Nanos answered =
                rings > 0 ? dialled + kFirstRingDelay + kRingPeriod * (rings - 1) + kRingLength
                          : dialled;
            Nanos connect = answered + kHandshake;
            // A handshake that would finish at giveUp or later fails, after the rings already
            // listed.
            if (connect < giveUp) {
                steps.push_back({Kind::Connect, connect});
                return steps;
            }
        }
    }
    // Busy without the busy detector, no dial tone when dialling blind, or nobody answering.
    steps.push_back({Kind::Fail, giveUp, ModemResult::NoCarrier});
    return steps;
}

}  // namespace gm::sign
