#pragma once
// A loopback TCP port for tests that start a peer, or want one that refuses.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gm::test {

// A loopback port nothing listens on right now: a connection to it is refused until someone does.
inline int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace gm::test
