// Reaching a sign: dialling through the modem or the SYN exchange on a cable, the hang-up, and
// the texts of a connection that failed.

#include "comm/link.h"
#include "comm_texts/comm_texts.h"
#include "config/config_record.h"
#include "config/dial_method.h"
#include "console/console.h"
#include "console/internal_error.h"
#include "link_wait.h"
#include "platform/pc.h"

namespace gm::comm {

namespace {

std::uint16_t lineAndModemStatus() {
    std::uint16_t base = config::configuration.portBase;
    std::uint8_t line = pc::in(static_cast<std::uint16_t>(base + UartRegister::kLineStatus));
    std::uint8_t modem = pc::in(static_cast<std::uint16_t>(base + UartRegister::kModemStatus));
    // The line status takes the high byte and the modem status the low one: 60h and B0h give
    // 60B0h.
    return static_cast<std::uint16_t>(line << 8 | modem);
}

// A result code dialling cannot go on from: the registers shown, a key, the internal error stop.
[[noreturn]] void unexpectedModemResponse() {
    std::uint16_t status = lineAndModemStatus();
    console::printHexWordAtTopLeft(status);
    dos::readCharEcho();
    internalError(InternalError::kInvalidModemResponse, status);
}

// Sends the dial command, then polls in turn the keyboard, the time limit and the port until a
// result code settles the call. The reader collects bytes and gives a code only when it has one,
// so most passes through the loop just go round again.
ConnectResult dial(std::string_view entry) {
    sendLine(dialCommand(entry, config::dialMethod));
    modemPause();
    LinkWait wait;
    ModemResultReader reader;
    for (;;) {
        switch (takeWaitingKey()) {
            case WaitingKey::Escape: return {false, ESCAPE_CODE};
            case WaitingKey::Other:
                console::beepAndFlush();
                wait.activity();
                break;
            case WaitingKey::None: break;
        }
        // A wait that runs out returns the same code as Escape, so showConnectFailure prints the
        // same text for both.
        if (wait.expired()) return {false, ESCAPE_CODE};
        std::optional<std::uint8_t> byte = receiveByte();
        if (!byte) continue;
        wait.activity();
        std::optional<std::uint8_t> code = reader.feed(*byte);
        if (!code) continue;
        switch (treatModemResult(*code)) {
            // This break leaves only the switch; the loop goes on listening for the next result
            // code.
            case ModemTreatment::KeepWaiting: break;
            case ModemTreatment::Connected: return {true, *code};
            case ModemTreatment::Failure: return {false, *code};
            case ModemTreatment::NoDialTone:
                internalError(InternalError::kNoDialTone, lineAndModemStatus());
            case ModemTreatment::Unexpected: unexpectedModemResponse();
        }
    }
}

}  // namespace

ConnectResult connectSign(std::string_view entry) {
    // A cable has no modem result, so success is reported with SYN as the code and failure with
    // ESCAPE_CODE.
    if (directLink())
        return syncDirect() ? ConnectResult{true, SYN} : ConnectResult{false, ESCAPE_CODE};
    return dial(entry);
}

// The link counts as established when a SYN comes back. After the first SYN another is sent only
// in answer to some different byte; if nothing arrives, nothing more is sent and the wait runs
// out.
bool syncDirect() {
    LinkWait wait;
    sendByte(SYN);
    for (;;) {
        switch (takeWaitingKey()) {
            case WaitingKey::Escape: return false;
            case WaitingKey::Other:
                console::beepAndFlush();
                wait.activity();
                break;
            case WaitingKey::None: break;
        }
        if (wait.expired()) return false;
        std::optional<std::uint8_t> byte = receiveByte();
        if (!byte) continue;
        wait.activity();
        if (*byte == SYN) return true;
        sendByte(SYN);
    }
}

void hangUp() {
    std::uint16_t control =
        static_cast<std::uint16_t>(config::configuration.portBase + UartRegister::kModemControl);
    // The modem control outputs are switched off for a second and then on again, so that the modem
    // has time to notice the drop and the port is ready for the next call.
    pc::out(control, MODEM_CONTROL_OFF);
    waitOneSecond();
    pc::out(control, MODEM_CONTROL_ON);
}

void hangUpModemLink() {
    if (!directLink()) hangUp();
}

void showConnectFailure(std::uint8_t code) {
    if (!directLink()) {
        // Hangs up before the text is shown, so a failed call does not keep the line. The cursor
        // is placed only on a modem link; on a cable the text appears where the cursor already
        // stands.
        hangUp();
        console::setCursor(21, 0);
    }
    // The codes are characters, not numbers: '7' is the digit's character code. Anything not
    // listed, a NUL included, gets the undefined response text.
    switch (code) {
        case '7': console::printText(data::SIGN_BUSY_TEXT); break;
        case '3': console::printText(data::SIGN_NOT_ANSWERING_TEXT); break;
        case ESCAPE_CODE: console::printText(data::USER_TERMINATED_TEXT); break;
        default: console::printText(data::UNDEFINED_RESPONSE_TEXT); break;
    }
    console::beepAndFlush();
}

}  // namespace gm::comm
