// Reaching a sign: dialling through the modem or the SYN exchange on a cable, the hang-up, and
// the texts of a connection that failed.

#include "comm/link.h"
#include "comm/link_state.h"
#include "comm_texts/comm_texts.h"
#include "config/config_record.h"
#include "config/dial_method.h"
#include "console/console.h"
#include "console/internal_error.h"
#include "link_wait.h"
#include "platform/pc.h"

namespace gm::comm {

namespace {

// The line status goes in the high byte and the modem status in the low one: 0x60 and 0xB0 give
// 0x60B0.
std::uint16_t lineAndModemStatus() {
    std::uint16_t base = config::configuration.portBase;
    std::uint8_t line = pc::in(static_cast<std::uint16_t>(base + UartRegister::kLineStatus));
    std::uint8_t modem = pc::in(static_cast<std::uint16_t>(base + UartRegister::kModemStatus));
    return static_cast<std::uint16_t>(line << 8 | modem);
}

// A result code dialling cannot go on from: the registers shown, a key, the internal error stop.
[[noreturn]] void unexpectedModemResponse() {
    // Read once, so that the value on the screen and the one given to the internal error are the
    // same.
    std::uint16_t status = lineAndModemStatus();
    console::printHexWordAtTopLeft(status);
    dos::readCharEcho();
    internalError(InternalError::kInvalidModemResponse, status);
}

ConnectResult dial(std::string_view entry) {
    LinkWait wait;
    // The modem's answer arrives byte by byte among key presses and time checks. Each round of the
    // loop handles at most one key and one byte, and only a complete result code is judged.
    sendLine(dialCommand(entry, config::dialMethod));
    modemPause();
    ModemResultReader reader;
    for (;;) {
        switch (takeWaitingKey()) {
            case WaitingKey::Escape: return {false, ESCAPE_CODE};
            case WaitingKey::Other: console::beepAndFlush(); break;
            case WaitingKey::None: break;
        }
        const LinkWait::Look look = wait.look();
        // Any fault, a time limit as well as a lost port, returns ESCAPE_CODE; noteLinkFault keeps
        // which one it was.
        if (look.fault) return {false, ESCAPE_CODE};
        if (!look.byte) continue;
        std::optional<std::uint8_t> code = reader.feed(*look.byte);
        if (!code) continue;
        switch (treatModemResult(*code)) {
            case ModemTreatment::KeepWaiting: break;
            // The carrier is watched only from here, as there is none to lose while the modem is
            // still dialling.
            case ModemTreatment::Connected: watchCarrier(); return {true, *code};
            case ModemTreatment::Failure: return {false, *code};
            // Not a response the station cannot read: no registers are shown for it.
            case ModemTreatment::NoDialTone: internalError(InternalError::kNoDialTone, 0);
            case ModemTreatment::Unexpected: unexpectedModemResponse();
        }
    }
}

// A host's notice, character by character: a "$" in it is text.
void printNotice(const std::string& text) {
    for (char c : text) console::printChar(static_cast<std::uint8_t>(c));
}

}  // namespace

// The code tells how the attempt ended: the modem's result code after dialling, SYN on a cable, or
// one of the codes showConnectFailure turns into a text.
ConnectResult connectSign(std::string_view entry) {
    if (portNotOpen()) {
        noteLinkFault(LinkFault::PortNotOpen);
        return {false, PORT_NOT_OPEN_CODE};
    }
    if (!directLink()) return dial(entry);
    if (!syncDirect()) return {false, ESCAPE_CODE};
    watchCarrier();
    return {true, SYN};
}

// Sends one SYN and waits for one back. Every other byte received is answered with a further SYN;
// silence is not, so a sign that sends nothing is waited for until Escape or a link fault.
bool syncDirect() {
    LinkWait wait;
    sendByte(SYN);
    for (;;) {
        switch (takeWaitingKey()) {
            case WaitingKey::Escape: return false;
            case WaitingKey::Other: console::beepAndFlush(); break;
            case WaitingKey::None: break;
        }
        const LinkWait::Look look = wait.look();
        if (look.fault) return false;
        if (!look.byte) continue;
        if (*look.byte == SYN) return true;
        sendByte(SYN);
    }
}

void hangUp() {
    std::uint16_t control =
        static_cast<std::uint16_t>(config::configuration.portBase + UartRegister::kModemControl);
    // Cleared before the control lines change, so that the carrier dropping during the hang-up is
    // not reported as a fault.
    linkState.carrierWatched = false;
    pc::out(control, MODEM_CONTROL_OFF);
    // Keeps the lines in the off state for about a second before they are restored.
    waitOneSecond();
    pc::out(control, MODEM_CONTROL_ON);
}

void hangUpModemLink() {
    if (!directLink()) hangUp();
}

void showConnectFailure(std::uint8_t code) {
    if (!directLink()) {
        // A modem link is hung up before the text appears, whatever the reason for the failure.
        hangUp();
        console::setCursor(21, 0);
    }
    switch (code) {
        case '7': console::printText(data::SIGN_BUSY_TEXT); break;
        case '3': console::printText(data::SIGN_NOT_ANSWERING_TEXT); break;
        case ESCAPE_CODE: console::printText(data::USER_TERMINATED_TEXT); break;
        case PORT_NOT_OPEN_CODE: printNotice(portNotOpen().value_or("")); break;
        default: console::printText(data::UNDEFINED_RESPONSE_TEXT); break;
    }
    console::beepAndFlush();
}

}  // namespace gm::comm
