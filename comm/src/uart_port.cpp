// The UART at portBase: set-up, port selection, and single bytes each way.

#include "comm/link.h"
#include "comm/link_state.h"
#include "comm/protocol.h"
#include "config/config_record.h"
#include "console/console.h"
#include "console/program_state.h"
#include "platform/pc.h"

namespace gm::comm {

namespace {

std::uint16_t port(std::uint16_t reg) {
    return static_cast<std::uint16_t>(config::configuration.portBase + reg);
}

constexpr std::uint8_t kSpinner[] = {'\\', '|', '/', '-'};

// The spinner's next character at row 0, column 78, then a backspace; the cursor goes back.
void advanceSpinner() {
    std::uint8_t page = console::console.displayPage;
    bios::CursorPos at = bios::cursorPosition(page);
    bios::setCursorPosition(0, 78, page);
    console::printChar(kSpinner[linkState.spinnerStep]);
    console::printChar(BS);
    linkState.spinnerStep = (linkState.spinnerStep + 1) % std::size(kSpinner);
    bios::setCursorPosition(at.row, at.column, page);
}

void echoForDiagnosis(std::uint8_t byte) {
    if (byte == ACK || byte == NAK) return;
    console::printChar(byte);
    if (byte == CR) console::printChar('\n');
}

}  // namespace

bool directLink() {
    return config::configuration.linkKind == 'S';
}

void setUpUart() {
    std::uint16_t divisor = directLink() ? directDivisor : modemDivisor;
    pc::out(port(UartRegister::kModemControl), MODEM_CONTROL_ON);
    pc::out(port(UartRegister::kLineControl), LINE_CONTROL_DLAB);
    pc::out(port(UartRegister::kDivisorHigh), static_cast<std::uint8_t>(divisor >> 8));
    pc::out(port(UartRegister::kData), static_cast<std::uint8_t>(divisor & 0xFF));
    pc::out(port(UartRegister::kLineControl), LINE_CONTROL_8N2);
    flushReceive();
}

bool selectDirectPort(int sign) {
    if (sign == 1) {
        config::configuration.portBase = primaryPort;
        return true;
    }
    if (sign == 2 && secondaryPort != 0) {
        config::configuration.portBase = secondaryPort;
        return true;
    }
    console::beepAndFlush();
    return false;
}

void sendByte(std::uint8_t byte) {
    while (!(pc::in(port(UartRegister::kLineStatus)) & LINE_STATUS_THR_EMPTY)) {
    }
    pc::out(port(UartRegister::kData), byte);
}

void sendLine(std::string_view text) {
    flushReceive();
    for (char c : text) {
        sendByte(static_cast<std::uint8_t>(c));
        if (static_cast<std::uint8_t>(c) == CR) break;
    }
}

std::optional<std::uint8_t> receiveByte() {
    std::uint8_t status = pc::in(port(UartRegister::kLineStatus));
    if (!(status & LINE_STATUS_DATA_READY)) return std::nullopt;
    // No UART fitted reads FFh (an 8250's line status never does). On a modem link too: read as
    // data, its endless FFh bytes would look like a line that never stops talking, and the wait's
    // time limit could never pass.
    if (status == 0xFF || (directLink() && status == 0x00)) return std::nullopt;
    std::uint8_t byte = pc::in(port(UartRegister::kData));
    if (isSet(diagnosticMode)) echoForDiagnosis(byte);
    advanceSpinner();
    return byte;
}

void flushReceive() {
    pc::in(port(UartRegister::kData));
    pc::in(port(UartRegister::kData));
}

}  // namespace gm::comm
