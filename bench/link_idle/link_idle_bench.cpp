// Waiting on a silent line is idling, measured: a station-like loop (send SYN, then poll the line
// status and the keyboard alternately, as the direct synchronisation does) on the real clock,
// for each host backend: no UART, a silent pty (a socat pair), a silent TCP connection. Prints the
// CPU share of one core for each.
//
// usage: bench_link_idle [seconds-per-backend]

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/link_backends.h"
#include "platform/machine.h"
#include "platform/pc.h"

using namespace gm;
using namespace gm::platform;

extern char** environ;

namespace {

double cpuSeconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Returns the CPU share (percent of one core) of waiting `seconds` for a SYN that never comes.
double waitForSyn(const std::string& spec, double seconds, long& polls) {
    MachineSetup s;
    s.clock = std::make_unique<RealClock>();
    s.startDirectory = std::filesystem::temp_directory_path();
    Machine m(std::move(s));
    LinkOpen opened = openLinkBackend(spec);
    if (!opened.notice.empty()) std::printf("  (%s)\n", opened.notice.c_str());
    m.uart(0x2F8)->attach(std::move(opened.backend));
    pc::out(0x2FC, 0x03);
    pc::out(0x2FB, 0x80);
    pc::out(0x2F9, 0x00);
    pc::out(0x2F8, 0x0C);
    pc::out(0x2FB, 0x07);
    polls = 0;
    double w0 = wallSeconds(), c0 = cpuSeconds();
    while (!(pc::in(0x2FD) & 0x20)) {
    }
    pc::out(0x2F8, 0x16);
    while (wallSeconds() - w0 < seconds) {
        std::uint8_t lsr = pc::in(0x2FD);
        if (lsr != 0xFF && (lsr & 0x01)) pc::in(0x2F8);
        bios::peekKey();
        ++polls;
    }
    double wall = wallSeconds() - w0;
    return 100.0 * (cpuSeconds() - c0) / wall;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    bool ok = true;
    auto report = [&](const char* what, const std::string& spec) {
        long polls = 0;
        double share = waitForSyn(spec, seconds, polls);
        std::printf("%-28s %.3f%% of one core over %.0f s (%ld polls)\n", what, share, seconds, polls);
        ok = ok && share < 0.5;
    };

    report("no UART (none):", "none");

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gm-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string a = (dir / "a").string(), b = (dir / "b").string();
    std::string argA = "pty,raw,echo=0,link=" + a, argB = "pty,raw,echo=0,link=" + b;
    char* args[] = {const_cast<char*>("socat"), argA.data(), argB.data(), nullptr};
    pid_t socat = -1;
    if (posix_spawnp(&socat, "socat", nullptr, nullptr, args, environ) == 0) {
        for (int i = 0; i < 200 && !std::filesystem::exists(a); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        report("silent pty (termios):", a);
        ::kill(socat, SIGTERM);
        ::waitpid(socat, nullptr, 0);
    } else {
        std::printf("silent pty: socat not found, skipped\n");
    }
    std::filesystem::remove_all(dir);

    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    report("silent TCP connection:", "tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    ::close(listener);

    std::printf("idle rule on the line: %s\n", ok ? "met" : "NOT met");
    return ok ? 0 : 1;
}
