#pragma once
// Runs one AT command line against the modem's registers: a table of command letters, each with a
// short handler. Settings take effect at once; a command that starts or ends a call stops the line
// and is returned for the modem to carry out.

#include <string>
#include <vector>

#include "sign/modem_registers.h"
#include "sign/modem_results.h"

namespace gm::sign {

enum class LineAction {
    None,    // only settings: answer the result
    Dial,    // D: `dialString` holds the rest of the line
    Answer,  // A
    Online,  // O: back to the call
    HangUp,  // H (the line goes on)
    Reset,   // Z: the rest of the line is ignored
};

struct LineOutcome {
    ModemResult result = ModemResult::Ok;  // Ok or Error
    std::vector<std::string> information;  // texts before the result (Sn?, I)
    LineAction action = LineAction::None;
    std::string dialString;
    bool hangUpFirst = false;  // H came before the action that ended the line
};

// `line` is the text after AT. `offHook` tells whether a call is up (O needs one, D and A refuse).
LineOutcome runCommandLine(const std::string& line, ModemRegisters& regs, bool callUp);

}  // namespace gm::sign
