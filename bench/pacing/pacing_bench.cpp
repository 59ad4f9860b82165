// bench_pacing: the whole program updating a sign over a real line on the real clock, in each
// front-end, and how close the line ran to its rate. The demonstration station's sign 1 is a small
// sign responder (sign_responder, the virtual sign on the real clock) behind a socat pty pair or a
// TCP connection; the update is `--update=1` headless, and F5 F9 1 Enter then F1 in the terminal
// (tmux) and in the window (Xvfb, keys by xdotool). From the program's trace and the responder's
// log of arrivals:
//   block->ACK  a load block's first byte to the sign's ACK, over its line time (the block's bytes
//               and the ACK at one character time each);
//   rate        the bytes of each block as they reached the sign, over the line's rate (1.00: one
//               character time per byte);
//   update      the update (its first byte after the connection's status to its last reply) over
//               its line time plus the pauses the exchanges call for (18 ticks each, every
//               silence of half a second or more being one).
// Medians over the repeats and the blocks. Goals over the pty: block->ACK at most 1.02, update at
// most 1.03; the exit status is 1 when one is missed.
//
// usage: bench_pacing [--frontends=headless,tty,sdl] [--lines=pty,tcp] [--bauds=9600,1200]
//                     [--repeat=N] [--cpus=PROGRAM,HELPERS]

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/whole_program.h"

using namespace gm::bench;

namespace {

constexpr double kPauseSeconds = 18 / 18.2065;
constexpr double kBlockGoal = 1.02, kUpdateGoal = 1.03;

struct Options {
    std::vector<std::string> frontends{"headless", "tty", "sdl"}, lines{"pty", "tcp"};
    std::vector<int> bauds{9600, 1200};
    int repeat = 1;
    std::string programCpu, helperCpu;
};

// One line of the program's trace: time, direction (TX, RX, --), what it says, its bytes.
struct TraceLine {
    double at = 0;
    std::string direction, text;
    std::size_t bytes = 0;
};

std::vector<TraceLine> readTrace(const fs::path& file) {
    std::vector<TraceLine> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        TraceLine l;
        std::string port;
        if (!(words >> l.at >> port >> l.direction)) continue;
        std::getline(words >> std::ws, l.text);
        auto open = l.text.rfind("  [");
        if (open != std::string::npos && l.text.back() == ']') {
            std::istringstream hex(l.text.substr(open + 3, l.text.size() - open - 4));
            for (std::string b; hex >> b;) ++l.bytes;
            l.text.resize(open);
        }
        out.push_back(l);
    }
    return out;
}

// The bytes the sign received, with their arrival times.
struct Arrivals {
    std::vector<double> at;
    std::string bytes;
};

Arrivals readArrivals(const fs::path& file) {
    Arrivals a;
    std::ifstream in(file);
    double t;
    std::string hex;
    while (in >> t >> hex) {
        a.at.push_back(t);
        a.bytes.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
    }
    return a;
}

struct Figures {
    bool ran = false;
    std::string note;
    std::vector<double> blockToAck, rate;
    double updateSeconds = 0, floorSeconds = 0;
    double update() const { return floorSeconds > 0 ? updateSeconds / floorSeconds : 0; }
};

void analyse(const std::vector<TraceLine>& trace, const Arrivals& arrivals, int baud, Figures& f) {
    const double ct = 11.0 / baud;  // start, 8 data and 2 stop bits
    std::vector<const TraceLine*> bytesLines;
    for (const TraceLine& l : trace)
        if ((l.direction == "TX" || l.direction == "RX") && l.bytes > 0) bytesLines.push_back(&l);
    std::size_t sentSoFar = 0;
    std::size_t sent = 0;
    for (const TraceLine* l : bytesLines)
        if (l->direction == "TX") sent += l->bytes;
    bool aligned = sent == arrivals.bytes.size();
    if (!aligned)
        f.note = "the sign got " + std::to_string(arrivals.bytes.size()) + " of " +
                 std::to_string(sent) + " bytes sent; rate not measured";
    for (std::size_t i = 0; i < bytesLines.size(); ++i) {
        const TraceLine& l = *bytesLines[i];
        if (l.direction != "TX") continue;
        if (l.text.find("block") != std::string::npos && i + 1 < bytesLines.size() &&
            bytesLines[i + 1]->direction == "RX" && bytesLines[i + 1]->text.rfind("ACK", 0) == 0) {
            f.blockToAck.push_back((bytesLines[i + 1]->at - l.at) /
                                   (static_cast<double>(l.bytes + 1) * ct));
            if (aligned && l.bytes > 1) {
                double spread = arrivals.at[sentSoFar + l.bytes - 1] - arrivals.at[sentSoFar];
                if (spread > 0) f.rate.push_back(static_cast<double>(l.bytes - 1) * ct / spread);
            }
        }
        sentSoFar += l.bytes;
    }
    // The update: from the first byte sent after the connection's status to the last reply
    // before the link ends (GO).
    std::size_t first = bytesLines.size(), last = 0;
    for (std::size_t i = 0; i < bytesLines.size(); ++i) {
        if (first == bytesLines.size()) {
            if (bytesLines[i]->direction == "RX" &&
                bytesLines[i]->text.find("MEMORY USED") != std::string::npos) {
                for (std::size_t j = i + 1; j < bytesLines.size(); ++j)
                    if (bytesLines[j]->direction == "TX") {
                        first = j;
                        break;
                    }
                i = first;
            }
            continue;
        }
        if (bytesLines[i]->direction == "TX" && bytesLines[i]->text.rfind("GO", 0) == 0) break;
        if (bytesLines[i]->direction == "RX") last = i;
    }
    if (first >= bytesLines.size() || last <= first) {
        f.note += (f.note.empty() ? "" : "; ") + std::string("no update in the trace");
        return;
    }
    double start = bytesLines[first]->at, end = start, lineSeconds = 0;
    int pauses = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const TraceLine& l = *bytesLines[i];
        if (l.at - end >= 0.5) ++pauses;
        end = std::max(end, l.at + static_cast<double>(l.bytes) * ct);
        lineSeconds += static_cast<double>(l.bytes) * ct;
    }
    f.updateSeconds = end - start;
    f.floorSeconds = lineSeconds + pauses * kPauseSeconds;
}

// The bytes the sign has received so far.
std::string received(const fs::path& log) {
    return readArrivals(log).bytes;
}

// Drives the connected menu's update in the terminal or the window: past the logo, F5, F9, sign
// 1, then F1 once the status is in, then out again once the update's status refresh is done.
std::string driveUpdate(RunningProgram& program, const fs::path& log) {
    sleepSeconds(1);
    program.type({"Enter", "F5", "F9", "1", "Enter"});
    if (!waitFor([&] { return received(log).find("TI\r") != std::string::npos; }, 60))
        return "never connected";
    sleepSeconds(2);
    std::size_t mark = received(log).size();
    program.key("F1");
    auto done = [&] {
        std::string got = received(log);
        if (got.size() <= mark) return false;
        auto gi = got.find("GI\r", mark);
        return gi != std::string::npos && got.find("TI\r", gi) != std::string::npos;
    };
    if (!waitFor(done, 900)) return "the update did not end";
    sleepSeconds(2);
    program.type({"F10", "Escape", "F10"});
    return "";
}

Figures runOnce(const Options& o, const std::string& frontend, const std::string& line, int baud) {
    Figures f;
    TempFolder dir("gm-pacing");
    copyDemoStation(dir / "station");
    fs::path log = dir / "sign.log", trace = dir / "trace.txt";
    std::string responder = (fs::path(GM_RESPONDER)).string();
    std::optional<linktest::PtyPair> pty;
    std::optional<Child> sign;
    std::string port;
    if (line == "pty") {
        pty.emplace(dir / "a", dir / "b");
        if (!pty->ready()) {
            f.note = "socat did not start";
            return f;
        }
        sign.emplace(
            pinned(o.helperCpu, {responder, "--pty=" + (dir / "b").string(),
                                 "--signs=" + (dir / "signs").string(), "--log=" + log.string()}));
        port = (dir / "a").string();
    } else {
        int tcp = linktest::freePort();
        sign.emplace(
            pinned(o.helperCpu, {responder, "--listen=" + std::to_string(tcp),
                                 "--signs=" + (dir / "signs").string(), "--log=" + log.string()}));
        port = "tcp:127.0.0.1:" + std::to_string(tcp);
    }
    waitFor([&] { return fs::exists(log); }, 5);
    std::vector<std::string> argv = {
        programPath().string(), "--station=" + (dir / "station").string(), "--port-2f8=" + port,
        "--trace=" + trace.string(), "--link-timeout-seconds=30"};
    if (frontend == "headless") argv.push_back("--update=1");
    if (baud == 1200) argv.push_back("/S");
    RunningProgram program(frontend, pinned(o.programCpu, argv), dir.path());
    if (!program.problem().empty()) {
        f.note = program.problem();
        return f;
    }
    if (frontend == "headless") {
        if (!program.ended(900)) f.note = "the update did not end";
    } else {
        f.note = driveUpdate(program, log);
        sleepSeconds(2);
    }
    sign.reset();
    if (!f.note.empty()) return f;
    analyse(readTrace(trace), readArrivals(log), baud, f);
    f.ran = !f.blockToAck.empty();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (auto list = optionValue(a, "frontends")) {
            o.frontends = splitList(*list);
        } else if (auto lines = optionValue(a, "lines")) {
            o.lines = splitList(*lines);
        } else if (auto bauds = optionValue(a, "bauds")) {
            o.bauds.clear();
            for (const std::string& b : splitList(*bauds)) o.bauds.push_back(std::stoi(b));
        } else if (auto repeat = optionValue(a, "repeat")) {
            o.repeat = std::max(1, std::stoi(*repeat));
        } else if (auto cpus = optionValue(a, "cpus"); cpus && splitList(*cpus).size() == 2) {
            o.programCpu = splitList(*cpus)[0];
            o.helperCpu = splitList(*cpus)[1];
        } else {
            std::fprintf(stderr,
                         "usage: bench_pacing [--frontends=headless,tty,sdl] [--lines=pty,tcp] "
                         "[--bauds=9600,1200] [--repeat=N] [--cpus=PROGRAM,HELPERS]\n");
            return 2;
        }
    }
    std::printf("%-9s %-4s %5s  %12s %8s %8s  %s\n", "front-end", "line", "baud", "block->ACK",
                "rate", "update", "update s / floor s");
    bool met = true;
    for (const std::string& frontend : o.frontends)
        for (const std::string& line : o.lines)
            for (int baud : o.bauds) {
                std::vector<double> block, rate, update, seconds, floor;
                std::string note;
                for (int r = 0; r < o.repeat; ++r) {
                    Figures f = runOnce(o, frontend, line, baud);
                    if (!f.note.empty()) note = f.note;
                    if (!f.ran) continue;
                    block.push_back(median(f.blockToAck));
                    if (!f.rate.empty()) rate.push_back(median(f.rate));
                    if (f.floorSeconds > 0) {
                        update.push_back(f.update());
                        seconds.push_back(f.updateSeconds);
                        floor.push_back(f.floorSeconds);
                    }
                }
                if (block.empty()) {
                    std::printf("%-9s %-4s %5d  not measured: %s\n", frontend.c_str(), line.c_str(),
                                baud, note.c_str());
                    if (line == "pty") met = false;
                    continue;
                }
                double b = median(block), u = median(update);
                std::printf("%-9s %-4s %5d  %12.3f %8.3f %8.3f  %.2f / %.2f%s%s\n",
                            frontend.c_str(), line.c_str(), baud, b, median(rate), u,
                            median(seconds), median(floor), note.empty() ? "" : "  ", note.c_str());
                if (line == "pty" && (b > kBlockGoal || u > kUpdateGoal || u == 0)) met = false;
            }
    std::printf("over the pty: block->ACK at most %.2f, update at most %.2f: %s\n", kBlockGoal,
                kUpdateGoal, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
