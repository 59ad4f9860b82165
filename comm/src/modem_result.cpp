// The dial command and the modem's numeric result codes: pure pieces of dialling.

#include "comm/link.h"

namespace gm::comm {

ModemTreatment treatModemResult(std::uint8_t code) {
    switch (code) {
        case '2':
        // The modem's codes come as ASCII digits, so '2' is 0x32; the plain zero byte is listed
        // separately and also just keeps the wait going.
        case 0x00: return ModemTreatment::KeepWaiting;
        case '1':
        case '5': return ModemTreatment::Connected;
        case '3':
        case '7': return ModemTreatment::Failure;
        case '6': return ModemTreatment::NoDialTone;
        default: return ModemTreatment::Unexpected;
    }
}

// A code is whatever byte came last before the CR: '1' gives nothing, and the CR after it gives
// '1'.
std::optional<std::uint8_t> ModemResultReader::feed(std::uint8_t byte) {
    if (byte != CR) {
        latest_ = byte;
        return std::nullopt;
    }
    return latest_;
}

std::string dialCommand(std::string_view entry, char method) {
    std::string command(DIAL_PREFIX);
    command += method;
    // The length limit counts characters of the entry, dropped dashes included. "555-1234 home"
    // gives 5551234, as the first blank ends the number.
    for (std::size_t i = 0; i < entry.size() && i < DIAL_NUMBER_LENGTH; ++i) {
        char c = entry[i];
        if (c == ' ') break;
        if (c != '-') command += c;
    }
    command += static_cast<char>(CR);
    return command;
}

}  // namespace gm::comm
