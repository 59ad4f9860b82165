/*
 * Turns modem results and information texts into the bytes sent to the computer. connectResult()
 * picks the connect code for a speed, and the two format functions frame the text by the verbose
 * setting, taking the line ends from the S-registers so that a changed register shows in the next
 * reply.
 */
#include "sign/modem_results.h"

namespace gm::sign {

std::string_view resultWords(ModemResult r) {
    switch (r) {
        case ModemResult::Ok: return "OK";
        case ModemResult::Connect: return "CONNECT";
        case ModemResult::Ring: return "RING";
        case ModemResult::NoCarrier: return "NO CARRIER";
        case ModemResult::Error: return "ERROR";
        case ModemResult::Connect1200: return "CONNECT 1200";
        case ModemResult::NoDialtone: return "NO DIALTONE";
        case ModemResult::Busy: return "BUSY";
        case ModemResult::NoAnswer: return "NO ANSWER";
        case ModemResult::Connect2400: return "CONNECT 2400";
    }
    return "ERROR";
}

ModemResult connectResult(int resultSet, std::uint32_t lineBaud) {
    if (resultSet == 0) return ModemResult::Connect;
    // A 2400-baud modem: the carrier runs at the computer's rate up to 2400.
    if (lineBaud >= 2400) return ModemResult::Connect2400;
    // 9600 has already given CONNECT 2400; 1200 stops here, and 300 falls through to plain
    // CONNECT.
    if (lineBaud >= 1200) return ModemResult::Connect1200;
    return ModemResult::Connect;
}

std::string formatResult(ModemResult r, const ModemRegisters& regs) {
    // Quiet silences results alone: formatInformation() does not look at it.
    if (regs.quiet) return {};
    char cr = static_cast<char>(regs.s[SReg::kCarriageReturn]);
    char lf = static_cast<char>(regs.s[SReg::kLineFeed]);
    // The digits are the enum's own value, so renumbering ModemResult changes what is sent.
    if (!regs.verbose) return std::to_string(static_cast<int>(r)) + cr;
    return std::string{cr, lf} + std::string(resultWords(r)) + cr + lf;
}

std::string formatInformation(std::string_view text, const ModemRegisters& regs) {
    char cr = static_cast<char>(regs.s[SReg::kCarriageReturn]);
    char lf = static_cast<char>(regs.s[SReg::kLineFeed]);
    if (!regs.verbose) return std::string(text) + cr + lf;
    return std::string{cr, lf} + std::string(text) + cr + lf;
}

}  // namespace gm::sign
