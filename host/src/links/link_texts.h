#pragma once
// What the host's link backends tell the user, in the user's words: what happened and what to do.

#include <string>

namespace gm::platform::links {

// The serial devices this machine has, as "/dev/ttyUSB0, /dev/ttyS0", or "none found".
std::string serialDevicesPresent();

// Why `path` could not be opened, from the errno of open, flock or TIOCEXCL.
std::string deviceOpenFailure(const std::string& path, int error);
std::string deviceVanished(const std::string& path);
std::string deviceBack(const std::string& path);

// A TCP peer "HOST:PORT" could not be reached, from the errno of connect.
std::string connectFailure(const std::string& peer, int error);
std::string unknownHost(const std::string& host);
std::string connectionLost(const std::string& peer);
std::string connectionMade(const std::string& peer);

}  // namespace gm::platform::links
