#pragma once
// The modem's result codes, as numbers and words, and how the X setting chooses among them.

#include <cstdint>
#include <string>
#include <string_view>

#include "sign/modem_registers.h"

namespace gm::sign {

enum class ModemResult : std::uint8_t {
    Ok = 0,
    Connect = 1,
    Ring = 2,
    NoCarrier = 3,
    Error = 4,
    Connect1200 = 5,
    NoDialtone = 6,
    Busy = 7,
    NoAnswer = 8,
    Connect2400 = 10,
};

std::string_view resultWords(ModemResult);

// The CONNECT code for a carrier at `lineBaud` under result set `resultSet`: X0 has only the bare
// CONNECT, X1 and up name the speed.
ModemResult connectResult(int resultSet, std::uint32_t lineBaud);

// The modem's detectors that the result set switches on: X2 and X4 wait for a dial tone (and so
// can report NO DIALTONE), X3 and X4 hear a busy signal (BUSY). Otherwise the modem dials blind and
// a call that does not come up ends with NO CARRIER when S7 runs out.
inline bool detectsDialTone(int resultSet) {
    return resultSet == 2 || resultSet == 4;
}
inline bool detectsBusy(int resultSet) {
    return resultSet >= 3;
}

// The bytes of a result or of an information text under the current settings: numeric is the
// digits and CR, verbose is CR LF words CR LF; nothing under Q1.
std::string formatResult(ModemResult, const ModemRegisters&);
std::string formatInformation(std::string_view text, const ModemRegisters&);

}  // namespace gm::sign
