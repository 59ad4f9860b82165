// sign_responder: a virtual sign cabled to a real line, on the real clock, for the pacing
// benchmark. It serves the sign's far end of a pty (`--pty=PATH`, one end of a socat pair) or of
// one TCP connection it accepts (`--listen=PORT` on 127.0.0.1), answers as the built-in virtual
// sign does, and logs the arrival time of every byte it receives as it goes, one line each: seconds
// on the host's monotonic clock and the byte in hex (the benchmark follows the conversation by it).
//
// usage: sign_responder (--pty=PATH | --listen=PORT) --signs=FOLDER --log=FILE

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "sign/virtual_sign.h"

using namespace gm;
using platform::Nanos;

namespace {

volatile sig_atomic_t gStop = 0;
void onSignal(int) {
    gStop = 1;
}

Nanos monotonicNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Nanos{std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec};
}

// The sign's answers wait here until their moment comes.
class Outbox final : public sign::SignLine {
  public:
    struct Byte {
        std::uint8_t value;
        Nanos at;
    };
    void fromSign(std::uint8_t byte, Nanos at) override { bytes.push_back({byte, at}); }
    std::deque<Byte> bytes;
};

int openPty(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    termios t{};
    if (::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

int acceptOne(int port) {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener, 1) != 0)
        return -1;
    int fd = -1;
    while (!gStop && fd < 0) {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 200) == 1) fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    ::close(listener);
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

std::string option(int argc, char** argv, const std::string& name) {
    for (int i = 1; i < argc; ++i)
        if (std::string a = argv[i]; a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    std::string pty = option(argc, argv, "--pty"), listen = option(argc, argv, "--listen");
    std::string signs = option(argc, argv, "--signs"), logPath = option(argc, argv, "--log");
    if ((pty.empty() == listen.empty()) || signs.empty() || logPath.empty()) {
        std::fprintf(stderr,
                     "usage: sign_responder (--pty=PATH | --listen=PORT) --signs=FOLDER "
                     "--log=FILE\n");
        return 2;
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);

    int fd = pty.empty() ? acceptOne(std::stoi(listen)) : openPty(pty);
    if (fd < 0) {
        std::fprintf(stderr, "sign_responder: cannot open the line: %s\n", std::strerror(errno));
        return 1;
    }

    sign::VirtualLineSettings settings;
    settings.signsFolder = signs;
    sign::VirtualSignNetwork network(settings);
    Outbox out;
    sign::SignSession session(network.direct(1), network, out);
    FILE* log = std::fopen(logPath.c_str(), "w");
    if (!log) {
        std::fprintf(stderr, "sign_responder: cannot write %s\n", logPath.c_str());
        return 1;
    }

    while (!gStop) {
        Nanos now = monotonicNow();
        session.advance(now);
        std::string due;
        while (!out.bytes.empty() && out.bytes.front().at <= now) {
            due.push_back(static_cast<char>(out.bytes.front().value));
            out.bytes.pop_front();
        }
        if (!due.empty() && ::write(fd, due.data(), due.size()) < 0 && errno != EAGAIN) break;

        std::optional<Nanos> next = session.nextEvent();
        if (!out.bytes.empty() && (!next || out.bytes.front().at < *next))
            next = out.bytes.front().at;
        Nanos wait = next ? std::max(Nanos{0}, *next - now) : Nanos{1'000'000'000};
        wait = std::min(wait, Nanos{1'000'000'000});
        timespec ts{static_cast<time_t>(wait.count() / 1'000'000'000),
                    static_cast<long>(wait.count() % 1'000'000'000)};
        pollfd p{fd, POLLIN, 0};
        int ready = ::ppoll(&p, 1, &ts, nullptr);
        if (ready <= 0) continue;
        if (p.revents & (POLLHUP | POLLERR) && !(p.revents & POLLIN)) break;
        std::uint8_t buf[512];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) continue;
        Nanos at = monotonicNow();
        for (ssize_t i = 0; i < n; ++i) {
            std::fprintf(log, "%.9f %02X\n", static_cast<double>(at.count()) / 1e9, buf[i]);
            session.receive(buf[i], at);
        }
        std::fflush(log);
    }
    ::close(fd);
    std::fclose(log);
    return 0;
}
