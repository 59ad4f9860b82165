#pragma once
// A host serial device (a USB adapter, a built-in port, a pty's slave) behind a UART.

#include <memory>
#include <string>

#include "host/link_backends.h"

namespace gm::platform::links {

// Opens `path` for this program alone. On failure the notice says why; the backend then works as
// a dead line and tries again about once a second, reporting when the device is open.
LinkOpen openSerialDevice(const std::string& path);

}  // namespace gm::platform::links
