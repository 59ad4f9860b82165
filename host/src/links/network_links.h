#pragma once
// The line over the network: raw TCP, and a device server's serial port over telnet
// COM-PORT-OPTION.

#include <string>

#include "host/link_backends.h"

namespace gm::platform::links {

// "HOST:PORT" (an IPv6 address in brackets) split in two; nullopt when it is not of that form.
std::optional<std::pair<std::string, std::string>> splitHostPort(const std::string& text);

LinkOpen openTcpLink(const std::string& host, const std::string& port);
LinkOpen openRfc2217Link(const std::string& host, const std::string& port);

}  // namespace gm::platform::links
