#pragma once
// The link layer between the station and its signs: the 8250 UART polled at portBase, a Hayes
// modem's reset, initialisation, dialling and result codes, hang-up by dropping DTR, and the SYN
// exchange on a direct cable. Everything above it sends and receives single bytes through here.
//
// Station code: the only device it touches is the UART, through pc::in/pc::out at portBase
// (config::configuration.portBase). Waits poll the keyboard and the line status, so they idle.
//
// Every wait on the line has an end: ESC; the time limit (link_timeout_seconds, default 60, 0 =
// none), counted from the start of the wait whatever arrives meanwhile; the deadline of the sign
// as a whole, when one is set (--update); a lost carrier; a port that is not open.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wire/sign_protocol.h"

namespace gm::comm {

// The wire's control bytes (wire/sign_protocol.h) by their names.
using namespace wire;

// --- Line constants -----------------------------------------------------------------------------
inline constexpr std::uint8_t LINE_CONTROL_8N2 = 0x07;
inline constexpr std::uint8_t LINE_CONTROL_DLAB = 0x80;
inline constexpr std::uint8_t MODEM_CONTROL_ON = 0x03;   // DTR and RTS on, OUT2 off
inline constexpr std::uint8_t MODEM_CONTROL_OFF = 0x00;  // DTR and RTS off: a modem hangs up
inline constexpr std::string_view MODEM_RESET_COMMAND = "ATZ\r";
inline constexpr std::string_view MODEM_INIT_COMMAND = "ATV0X0E0S0=0\r";
inline constexpr std::string_view DIAL_PREFIX = "ATV0X0E0D";
inline constexpr std::size_t DIAL_NUMBER_LENGTH = 16;  // one sign directory entry

// UART register offsets from portBase.
namespace UartRegister {
inline constexpr std::uint16_t kData = 0, kDivisorHigh = 1, kLineControl = 3, kModemControl = 4,
                               kLineStatus = 5, kModemStatus = 6;
}
inline constexpr std::uint8_t LINE_STATUS_DATA_READY = 0x01;
inline constexpr std::uint8_t LINE_STATUS_THR_EMPTY = 0x20;

// --- The time limits -----------------------------------------------------------------------------
// Seconds of program time from the start of a link wait after which it ends as ESC would; 0: no
// limit (the design's own behaviour). Set from the host setting at start-up.
void setLinkTimeoutSeconds(int seconds);
int linkTimeoutSeconds();
// From now on every link wait ends `seconds` from now at the latest, with LinkFault::SignTimeLimit:
// the bound of one sign under --update (0: none). clearLinkDeadline lifts it.
void startLinkDeadline(int seconds);
void clearLinkDeadline();

// --- Why a wait ended without what it waited for ------------------------------------------------
enum class LinkFault {
    Nak,            // the sign answered NAK
    Escape,         // ESC on the keyboard
    TimeLimit,      // link_timeout_seconds since the wait began
    SignTimeLimit,  // the deadline of setLinkDeadline
    CarrierLost,    // DCD fell while the link was up, or the modem said NO CARRIER online
    PortNotOpen,    // the port could not be opened (portNotOpen says why)
};
// Only a NAK from the sign has a block sent again; every other fault ends the frame at once.
inline bool faultEndsFrame(LinkFault f) {
    return f != LinkFault::Nak;
}
// The fault of the last wait that failed since clearLinkFault; nullopt when none did.
std::optional<LinkFault> lastLinkFault();
void clearLinkFault();
// Records `fault` as the last one and, except for a NAK (which the trace shows itself), notes it
// on the current port for the protocol trace.
void noteLinkFault(LinkFault fault);
// Why the current port is not open, in the user's words; nullopt while it is open.
std::optional<std::string> portNotOpen();
// The link came up: from now a DCD that was on and falls is a lost carrier. hangUp ends it.
void watchCarrier();

// --- Modem result codes -------------------------------------------------------------------------
// How dialling treats one numeric result code (the character before the carriage return).
enum class ModemTreatment {
    KeepWaiting,  // "2" RING, 00h line noise
    Connected,    // "1" CONNECT, "5" CONNECT 1200
    Failure,      // "3" NO CARRIER, "7" BUSY: connectSign fails with that code
    NoDialTone,   // "6": the program stops with internal error 7
    Unexpected,   // "0" OK, "4" ERROR, anything else: internal error 5
};
ModemTreatment treatModemResult(std::uint8_t code);

// The failure code of connectSign: a ModemResult character, ESCAPE_CODE for ESC (or a time
// limit) during dialling or synchronisation, or PORT_NOT_OPEN_CODE.
inline constexpr std::uint8_t ESCAPE_CODE = 0x1B;
inline constexpr std::uint8_t PORT_NOT_OPEN_CODE = 0xFF;
struct ConnectResult {
    bool connected = false;
    std::uint8_t code = 0;  // meaningful when not connected
};

// Collects modem result lines byte by byte: a byte other than CR is the latest character (00h
// before any); a CR completes a line, whose code is the latest character.
class ModemResultReader {
  public:
    // The completed line's code when `byte` is a CR, otherwise nothing.
    std::optional<std::uint8_t> feed(std::uint8_t byte);

  private:
    std::uint8_t latest_ = 0x00;
};

// The dial command for a 16-character sign directory entry and a dial method ('T' or 'P'):
// DIAL_PREFIX, the method letter, the entry's characters up to the first blank (or all 16) with
// every "-" left out, then CR. An entry whose first character is blank has no number; the caller
// refuses it before dialling.
std::string dialCommand(std::string_view entry, char method);

// --- Link steps ---------------------------------------------------------------------------------
// Start-up (after the configuration is loaded) and every configuration save. portBase =
// primaryPort, setUpUart; on a direct link with secondaryPort not 0, portBase = secondaryPort and
// setUpUart again (the secondary stays current). On a modem link: flushReceive,
// MODEM_RESET_COMMAND, one second (18 ticks), MODEM_INIT_COMMAND, one second; the modem's answers
// are not read and keys are not looked at. Also puts the modem hang-up on the program's exit paths
// (quitProgram, internalError).
void initCommunication();

// Modem control 03h; line control 80h; divisor high byte to +1, low byte to +0 (directDivisor on
// a direct link, modemDivisor otherwise); line control 07h; reads the data register twice.
void setUpUart();

// Direct links only. Sign 1 selects primaryPort; sign 2 selects secondaryPort, or fails with a
// beep (no port access) when it is 0. Only portBase changes. False for any other sign number.
bool selectDirectPort(int sign);

// A port that is not open fails at once with PORT_NOT_OPEN_CODE (noted as LinkFault::PortNotOpen).
// On a direct link: syncDirect (the entry is not used). On a modem link: dials `entry` (the
// selected sign's 16-character directory entry) with dialCommand and the current dial method:
// sendLine, modemPause, then reads result lines, polling the line and the keyboard in turn (ESC
// fails with ESCAPE_CODE, other keys beep), treated by treatModemResult: RING and 00h wait on;
// CONNECT and CONNECT 1200 connect; BUSY and NO CARRIER fail with their code; NO DIALTONE stops the
// program with internal error 7 (value 0000); anything else shows line status (high byte) and modem
// status (low byte) as four hex digits at row 0, column 0, waits for a key (echoed) and stops with
// internal error 5. The time limit counts from the dial command. A connection starts watchCarrier.
// On failure the caller shows it with showConnectFailure.
ConnectResult connectSign(std::string_view entry);

// The SYN exchange: sends SYN, then polls the keyboard and the line in turn. A received SYN: true.
// Any other byte: sends another SYN. ESC, a time limit, a lost carrier: false. Other keys beep.
bool syncDirect();

// Modem control 00h (DTR and RTS off), 18 timer ticks (keys are not looked at: the exit paths
// hang up too), modem control 03h. The carrier is no longer watched.
void hangUp();
// hangUp when the configured link is a modem link; nothing on a direct link. The exit paths run it.
void hangUpModemLink();

// Waits until the line status shows the transmit holding register empty (bit 5), then writes the
// byte. A port with no UART reads FFh, so this never blocks there.
void sendByte(std::uint8_t byte);
// flushReceive, then sends `text` up to and including its first CR (all of it when it has none).
void sendLine(std::string_view text);

// Polls once. No byte when data-ready (bit 0) is clear, when the line status reads FFh (no UART
// fitted, on either link kind), or on a direct link when it reads 00h. A byte read is echoed in
// diagnosticMode (except ACK and NAK; CR followed by LF) and advances the spinner at row 0, column
// 78 of the current page.
std::optional<std::uint8_t> receiveByte();

// Reads the data register twice (empties the receiver).
void flushReceive();

// linkTimer = 18 ticks; waits until it is 0 or a key is waiting; a waiting key is then read and
// discarded. About one second.
void pauseLink();

// Waits until holdTimer and stepTimer are 0, sets holdTimer to 18 ticks, waits again. A waiting
// key ends each wait at once and stays in the keyboard buffer. About one second.
void modemPause();

// On a modem link: hangUp, cursor at row 21, column 0; on a direct link the text goes where the
// cursor is. Code "7": "Selected sign giving busy response"; "3": "Selected sign not answering   ";
// ESCAPE_CODE: "User terminated call"; PORT_NOT_OPEN_CODE: the port's own notice (portNotOpen);
// anything else: "Undefined modem response error". Then a beep.
void showConnectFailure(std::uint8_t code);

// True when the configuration's link kind is a direct cable ("S").
bool directLink();

}  // namespace gm::comm
