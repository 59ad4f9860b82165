// bench_tty_keys [ROUNDS]: runs the station with the terminal front-end on a pseudo-terminal (a
// copy of the demonstration station), passes the logo, then ROUNDS times (default 20) opens the
// configuration screen with F8 and leaves it with a lone Esc, timing each key from its write to
// the first byte the program draws in answer. Prints the medians; exits 1 when a lone Esc takes
// more than 27 ms longer than F8 (it waits 25 ms for the rest of a sequence that never comes).

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reads what the program writes until it has been quiet for `quiet`.
void drain(int fd, std::chrono::milliseconds quiet) {
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) return;
        if (::read(fd, buf, sizeof buf) <= 0) return;
    }
}

// Milliseconds from writing `key` to the first byte of the answer (-1: none within a second).
double answerMs(int fd, std::string_view key) {
    drain(fd, std::chrono::milliseconds(200));
    const auto sent = Clock::now();
    if (::write(fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) return -1;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_tty_keys [ROUNDS]\n");
        return 2;
    }
    char pattern[] = "/tmp/gm-tty-keys-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const fs::path station = fs::path(pattern) / "station";
    fs::copy(GM_DEMO_STATION, station, fs::copy_options::recursive);

    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    int fd = -1;
    const pid_t child = ::forkpty(&fd, nullptr, nullptr, &size);
    if (child < 0) return 2;
    if (child == 0) {
        ::setenv("TERM", "xterm-256color", 1);
        const std::string stationOption = "--station=" + station.string();
        ::execl(GM_PROGRAM, GM_PROGRAM, "--frontend=tty", stationOption.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    drain(fd, std::chrono::milliseconds(1000));  // the logo
    answerMs(fd, "\r");

    std::vector<double> f8, esc;
    for (int i = 0; i < rounds; ++i) {
        f8.push_back(answerMs(fd, "\x1b[19~"));
        esc.push_back(answerMs(fd, "\x1b"));
    }
    answerMs(fd, "\x1b[21~");  // F10: quit
    drain(fd, std::chrono::milliseconds(300));
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    ::close(fd);
    fs::remove_all(pattern);

    const double keyMs = median(f8), escMs = median(esc);
    std::printf("F8 (a whole sequence): median %.1f ms over %d\n", keyMs, rounds);
    std::printf("Esc alone:             median %.1f ms over %d\n", escMs, rounds);
    if (keyMs < 0 || escMs < 0) {
        std::printf("FAIL: a key got no answer\n");
        return 1;
    }
    if (escMs - keyMs > 27) {
        std::printf("FAIL: a lone Esc waits %.1f ms more than a whole sequence (goal 25)\n",
                    escMs - keyMs);
        return 1;
    }
    return 0;
}
