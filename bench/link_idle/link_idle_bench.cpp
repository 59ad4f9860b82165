// Waiting on a silent line is idling, measured: a station-like loop (send SYN, or dial, then poll
// the line status and the keyboard alternately, as the direct synchronisation and the dialling
// do) on the real clock, for each host backend: no UART, a silent pty (a socat pair), a silent
// TCP connection, and the built-in virtual line dialling a number that never answers. Prints the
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

#include "bench/cpu_time.h"
#include "host/link_backends.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "sign/virtual_line.h"

using namespace gm;
using namespace gm::platform;

extern char** environ;

namespace {

using gm::bench::cpuSeconds;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sendText(const std::string& text) {
    for (char c : text) {
        while (!(pc::in(0x2FD) & 0x20)) {
        }
        pc::out(0x2F8, static_cast<std::uint8_t>(c));
    }
}

// Returns the CPU share (percent of one core) of sending `text` and waiting `seconds` for an
// answer that never comes. `link` null: the backend `setting` names.
double waitInVain(const std::string& setting, std::unique_ptr<LinkBackend> link,
                  const std::string& text, double seconds, long& polls) {
    MachineSetup s;
    s.clock = std::make_unique<RealClock>();
    s.startDirectory = std::filesystem::temp_directory_path();
    Machine m(std::move(s));
    if (!link) {
        LinkOpen opened = openLinkBackend(setting);
        if (!opened.notice.empty()) std::printf("  (%s)\n", opened.notice.c_str());
        link = std::move(opened.backend);
    }
    m.uart(0x2F8)->attach(std::move(link));
    pc::out(0x2FC, 0x03);
    pc::out(0x2FB, 0x80);
    pc::out(0x2F9, 0x00);
    pc::out(0x2F8, text.size() == 1 ? 0x0C : 0x30);
    pc::out(0x2FB, 0x07);
    polls = 0;
    double w0 = wallSeconds(), c0 = cpuSeconds();
    sendText(text);
    while (wallSeconds() - w0 < seconds) {
        std::uint8_t lsr = pc::in(0x2FD);
        if (lsr != 0xFF && (lsr & 0x01)) pc::in(0x2F8);
        bios::peekKey();
        ++polls;
    }
    double wall = wallSeconds() - w0;
    double share = 100.0 * (cpuSeconds() - c0) / wall;
    m.uart(0x2F8)->attach(nullptr);
    return share;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    bool ok = true;
    auto report = [&](const char* what, const std::string& setting,
                      std::unique_ptr<LinkBackend> link = nullptr,
                      const std::string& text = "\x16") {
        long polls = 0;
        double share = waitInVain(setting, std::move(link), text, seconds, polls);
        std::printf("%-28s %.3f%% of one core over %.0f s (%ld polls)\n", what, share, seconds,
                    polls);
        ok = ok && share < 0.5;
    };

    report("no UART (none):", "none");

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gm-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string a = (dir / "a").string(), b = (dir / "b").string();
    std::string argA = "pty,raw,echo=0,link=" + a, argB = "pty,raw,echo=0,link=" + b;
    char* args[] = {const_cast<char*>("socat"), argA.data(), argB.data(), nullptr};
    pid_t socat = -1;
    if (posix_spawnp(&socat, "socat", nullptr, nullptr, args, environ) == 0) {
        for (int i = 0; i < 200 && !std::filesystem::exists(a); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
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

    std::filesystem::path signs =
        std::filesystem::temp_directory_path() / ("gm-bench-signs-" + std::to_string(getpid()));
    {
        sign::VirtualLineSettings line;
        line.signsFolder = signs;
        line.unansweredNumbers = {"5551234"};
        sign::VirtualSignNetwork network(line);
        report("virtual line, unanswered:", "", sign::makeVirtualLine(network, 1),
               "ATV0X0E0DT5551234\r");
    }
    std::filesystem::remove_all(signs);

    std::printf("idle rule on the line: %s\n", ok ? "met" : "NOT met");
    return ok ? 0 : 1;
}
