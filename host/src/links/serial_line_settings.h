#pragma once
// Line settings of a host serial device, through termios2 so that every rate the UART's divisor
// gives can be set (rates without a B-constant go as BOTHER).

#include <string>

#include "platform/uart.h"

namespace gm::platform::links {

// Raw mode (no echo, no line editing, no translation, reads never wait), the modem lines ignored
// for reading (CLOCAL), DTR dropped on the last close (HUPCL), and `s`'s rate and format.
// Returns the errno of a failed ioctl, 0 on success.
int applySerialLine(int fd, const LineSettings& s);

// The rate the device holds now (0 when it cannot be read).
unsigned serialLineRate(int fd);

}  // namespace gm::platform::links
