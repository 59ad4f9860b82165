// The modem's command reader and command table: any bytes give lines within the modem's buffer,
// and running them leaves every setting within its range.

#include <cstddef>
#include <cstdint>

#include "sign/modem_command_reader.h"
#include "sign/modem_commands.h"

using namespace gm::sign;

// The registers, the reader and the call state are new for each input, but last across all its
// lines, so an earlier command can affect later ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ModemRegisters regs = ModemRegisters::factory();
    ModemCommandReader reader;
    bool callUp = false;
    for (std::size_t i = 0; i < size; ++i) {
        // Both registers are read again for every byte, so a command that changes them applies
        // from the very next byte.
        auto event = reader.feed(data[i], regs.s[SReg::kCarriageReturn], regs.s[SReg::kBackspace]);
        if (event != ModemCommandReader::Event::Line) continue;
        if (reader.line().size() > ModemCommandReader::kLineLimit) __builtin_trap();
        LineOutcome out = runCommandLine(reader.line(), regs, callUp);
        if (out.result != ModemResult::Ok && out.result != ModemResult::Error) __builtin_trap();
        // A line that ends in Error must not also ask for an action.
        if (out.result == ModemResult::Error && out.action != LineAction::None) __builtin_trap();
        // Stands in for the line's owner: the next command line runs with the call state that this
        // action leads to.
        if (out.action == LineAction::Dial || out.action == LineAction::Answer) callUp = true;
        if (out.action == LineAction::HangUp || out.action == LineAction::Reset) callUp = false;
        if (regs.resultSet < 0 || regs.resultSet > 4 || regs.dtrMode < 0 || regs.dtrMode > 3)
            __builtin_trap();
    }
    return 0;
}
