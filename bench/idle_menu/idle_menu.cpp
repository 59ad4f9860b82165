// bench_idle_menu: the whole program idling on the real clock, at the main menu and on the system
// date/time screen (which shows the passing seconds), in each front-end: headless (a key script
// that holds), in a terminal (tmux) and in a window (Xvfb, keys by xdotool). The demonstration
// station, its ports on the built-in virtual line. The program's CPU time (every thread, as the
// kernel counts it) over the wait as a share of one core; the median of the repeats. Limits:
// 0.1 % headless and in the terminal, 0.3 % in the window; the exit status is 1 when one is
// missed.
//
// usage: bench_idle_menu [SECONDS] [menu|datetime] [--frontends=headless,tty,sdl] [--repeat=N]
//                        [--cpus=LIST]

#include <cstdio>
#include <string>
#include <vector>

#include "bench/whole_program.h"

using namespace gm::bench;

namespace {

std::optional<double> idleOnce(const std::string& frontend, bool dateTime, double seconds,
                               const std::string& cpus, std::string& note) {
    TempFolder dir("gm-idle-menu");
    copyDemoStation(dir / "station");
    std::vector<std::string> argv = {programPath().string(),
                                     "--station=" + (dir / "station").string()};
    if (frontend == "headless")
        argv.push_back(std::string("--keys=Enter ") + (dateTime ? "F9 " : "") + "wait=100000");
    RunningProgram program(frontend, pinned(cpus, argv), dir.path());
    if (!program.problem().empty()) {
        note = program.problem();
        return std::nullopt;
    }
    if (frontend != "headless") {
        sleepSeconds(1);
        program.type({"Enter"});
        if (dateTime) program.type({"F9"});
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
    double seconds = 20;
    std::vector<std::string> frontends{"headless", "tty", "sdl"}, screens{"menu", "datetime"};
    int repeat = 1;
    std::string cpus;
    bool secondsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (auto f = optionValue(a, "frontends")) {
            frontends = splitList(*f);
        } else if (auto r = optionValue(a, "repeat")) {
            repeat = std::max(1, std::stoi(*r));
        } else if (auto c = optionValue(a, "cpus")) {
            cpus = *c;
        } else if (a == "menu" || a == "datetime") {
            screens = {a};
        } else if (!secondsGiven && !a.empty() && a[0] >= '0' && a[0] <= '9') {
            seconds = std::stod(a);
            secondsGiven = true;
        } else {
            std::fprintf(stderr,
                         "usage: bench_idle_menu [SECONDS] [menu|datetime] "
                         "[--frontends=headless,tty,sdl] [--repeat=N] [--cpus=LIST]\n");
            return 2;
        }
    }
    bool met = true;
    for (const std::string& screen : screens)
        for (const std::string& frontend : frontends) {
            std::vector<double> shares;
            std::string note;
            for (int r = 0; r < repeat; ++r)
                if (auto s = idleOnce(frontend, screen == "datetime", seconds, cpus, note))
                    shares.push_back(*s);
            const char* where =
                screen == "datetime" ? "on the date/time screen" : "at the main menu";
            char label[96];
            std::snprintf(label, sizeof label, "idle %s, %-8s", where, frontend.c_str());
            met = reportIdleShare(label, frontend, shares, seconds, note) && met;
        }
    return met ? 0 : 1;
}
