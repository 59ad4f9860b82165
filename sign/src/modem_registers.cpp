/*
 * Supplies the default S-register values that &F restores; registers not assigned here keep the
 * value ModemRegisters gives them.
 */
#include "sign/modem_registers.h"

namespace gm::sign {

ModemRegisters ModemRegisters::factory() {
    ModemRegisters r;
    r.s[SReg::kEscapeChar] = '+';
    r.s[SReg::kCarriageReturn] = '\r';
    r.s[SReg::kLineFeed] = '\n';
    r.s[SReg::kBackspace] = 0x08;
    r.s[SReg::kDialToneWaitS] = 2;
    r.s[SReg::kCarrierWaitS] = 50;
    r.s[SReg::kCommaPauseS] = 2;
    r.s[9] = 6;    // carrier detect response, 1/10 s
    r.s[10] = 14;  // carrier loss before hang-up, 1/10 s
    r.s[SReg::kToneDurationMs] = 95;
    // Counted in fiftieths of a second, so this is one second.
    r.s[SReg::kGuardTime50ths] = 50;
    r.s[SReg::kDtrDelay100ths] = 5;
    return r;
}

}  // namespace gm::sign
