// bench_link_wait: waiting on a silent sign over a real port is idling, measured on the whole
// program. The demonstration station calls sign 1 with nothing answering at the far end of its
// port (a socat pty pair with no one on the other pty, a TCP port that accepts and says nothing),
// with no time limit, so the station waits for the sign's SYN until it is stopped: `--update=1`
// headless, F5 F9 1 Enter in the terminal (tmux) and in the window (Xvfb, keys by xdotool). The
// program's CPU time (every thread, as the kernel counts it) over the wait, as a share of one
// core; the median of the repeats. Limits: 0.1 % headless and in the terminal, 0.3 % in the
// window; the exit status is 1 when one is missed.
//
// usage: bench_link_wait [--frontends=headless,tty,sdl] [--lines=pty,tcp] [--seconds=S]
//                        [--repeat=N] [--cpus=LIST]

#include <cstdio>
#include <string>
#include <vector>

#include "bench/whole_program.h"

using namespace gm::bench;

namespace {

std::optional<double> waitOnce(const std::string& frontend, const std::string& line, double seconds,
                               const std::string& cpus, std::string& note) {
    TempFolder dir("gm-link-wait");
    copyDemoStation(dir / "station");
    std::optional<linktest::PtyPair> pty;
    std::optional<linktest::Listener> tcp;  // takes the connection and never says a word
    std::string port;
    if (line == "pty") {
        pty.emplace(dir / "a", dir / "b");
        if (!pty->ready()) {
            note = "socat did not start";
            return std::nullopt;
        }
        port = (dir / "a").string();
    } else {
        tcp.emplace();
        port = "tcp:127.0.0.1:" + std::to_string(tcp->port());
    }
    std::vector<std::string> argv = {programPath().string(),
                                     "--station=" + (dir / "station").string(),
                                     "--port-2f8=" + port, "--link-timeout-seconds=0"};
    if (frontend == "headless") argv.push_back("--update=1");
    RunningProgram program(frontend, pinned(cpus, argv), dir.path());
    if (!program.problem().empty()) {
        note = program.problem();
        return std::nullopt;
    }
    if (frontend != "headless") {
        sleepSeconds(1);
        program.type({"Enter", "F5", "F9", "1", "Enter"});
    }
    sleepSeconds(3);
    auto pid = program.pid();
    if (!pid) {
        note = "the program did not start";
        return std::nullopt;
    }
    auto share = cpuShare(*pid, seconds);
    if (!share) note = "the program ended during the wait";
    return share;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> frontends{"headless", "tty", "sdl"}, lines{"pty", "tcp"};
    double seconds = 20;
    int repeat = 1;
    std::string cpus;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (auto f = optionValue(a, "frontends")) {
            frontends = splitList(*f);
        } else if (auto l = optionValue(a, "lines")) {
            lines = splitList(*l);
        } else if (auto s = optionValue(a, "seconds")) {
            seconds = std::stod(*s);
        } else if (auto r = optionValue(a, "repeat")) {
            repeat = std::max(1, std::stoi(*r));
        } else if (auto c = optionValue(a, "cpus")) {
            cpus = *c;
        } else {
            std::fprintf(stderr,
                         "usage: bench_link_wait [--frontends=headless,tty,sdl] [--lines=pty,tcp] "
                         "[--seconds=S] [--repeat=N] [--cpus=LIST]\n");
            return 2;
        }
    }
    bool met = true;
    for (const std::string& frontend : frontends)
        for (const std::string& line : lines) {
            std::vector<double> shares;
            std::string note;
            for (int r = 0; r < repeat; ++r)
                if (auto s = waitOnce(frontend, line, seconds, cpus, note)) shares.push_back(*s);
            char label[64];
            std::snprintf(label, sizeof label, "%-8s silent %-3s", frontend.c_str(), line.c_str());
            met = reportIdleShare(label, frontend, shares, seconds, note) && met;
        }
    std::printf("waiting on a silent port is idling: %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
