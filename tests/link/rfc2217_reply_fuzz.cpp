// A device server's replies over telnet COM-PORT-OPTION, any bytes, from a listening socket on
// loopback. As they come: the line's data is never more than the bytes sent, is those bytes when
// there is no IAC among them, and the modem lines are the status lines only. The same bytes sent
// as a server would (IAC doubled, after a DO and a modem state notice) come out exactly, with the
// modem state given.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_property.h"
#include "host/link_backends.h"
#include "link_peers.h"

namespace {

using namespace gm::platform;

using gm::fuzz::require;

constexpr char IAC = '\xFF';

struct Session {
    std::string data;
    std::optional<std::uint8_t> lines;  // while connected, after everything was read
};

// One connection: the server sends `bytes`; the station reads all of them.
Session serve(linktest::Listener& server, const std::string& bytes) {
    LinkOpen link = openLinkBackend("rfc2217:127.0.0.1:" + std::to_string(server.port()));
    require(server.accept());
    Nanos now{1'000'000};
    link.backend->advance(now);
    std::size_t sent = 0;
    Session s;
    // Loopback hands written bytes to the peer at once: what is not read when the socket has
    // nothing left is all there is.
    while (sent < bytes.size()) {
        ssize_t n = ::write(server.peer(), bytes.data() + sent, bytes.size() - sent);
        require(n > 0);
        sent += static_cast<std::size_t>(n);
    }
    for (int quiet = 0; quiet < 2;) {
        now += Nanos{1'000'000};
        link.backend->advance(now);
        std::size_t before = s.data.size();
        while (auto b = link.backend->receive()) s.data.push_back(static_cast<char>(*b));
        quiet = s.data.size() == before ? quiet + 1 : 0;
    }
    if (!link.backend->notOpen()) s.lines = link.backend->modemLines();
    server.dropPeer();
    link.backend->advance(now + Nanos{1'000'000});
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static linktest::Listener server;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const Session raw = serve(server, bytes);
    require(raw.data.size() <= bytes.size());
    if (bytes.find(IAC) == std::string::npos) require(raw.data == bytes);
    if (raw.lines) require((*raw.lines & 0x0F) == 0);

    if (size == 0) return 0;
    const char state = bytes[0];
    std::string framed = "\xFF\xFD\x2C\xFF\xFA\x2C\x6B";  // DO COM-PORT, NOTIFY-MODEMSTATE
    framed += state;
    if (state == IAC) framed += IAC;
    framed += "\xFF\xF0";
    for (char c : bytes.substr(1)) {
        framed += c;
        if (c == IAC) framed += IAC;
    }
    const Session spoken = serve(server, framed);
    require(spoken.data == bytes.substr(1));
    require(spoken.lines && *spoken.lines == (static_cast<std::uint8_t>(state) & 0xF0));
    return 0;
}
