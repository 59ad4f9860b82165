#pragma once
// The host's link backends, chosen by a port's setting:
//   "none"              no UART fitted at the port (every register reads FFh)
//   a device path       a serial device through termios ("/dev/ttyUSB0", "/dev/serial/by-id/...",
//                       a pty's slave), locked for this program alone
//   "tcp:HOST:PORT"     the line's bytes over a raw TCP connection; DCD follows the connection
//   "rfc2217:HOST:PORT" a device server's serial port over telnet COM-PORT-OPTION
// ("virtual", the built-in line, belongs to the sign side and is attached by the program.)

#include <memory>
#include <optional>
#include <string>

#include "platform/uart.h"

namespace gm::platform {

struct LinkOpen {
    // Never null: a port that cannot be opened works as a dead line until it can be, and the
    // backend retries by itself.
    std::unique_ptr<LinkBackend> backend;
    // Empty when all is well; otherwise one line for the user: what happened and what to do.
    std::string notice;
};

// Opens what `setting` names (see above; checked as the settings check it). Never blocks for long:
// a TCP connection is made in the background.
LinkOpen openLinkBackend(const std::string& setting);

// Whether `setting` has one of the forms above; nullopt when it does, else why not. (The settings
// check adds its stricter rules on top of this one.)
std::optional<std::string> checkLinkSetting(const std::string& setting);

}  // namespace gm::platform
