// bench_show_sign [SECONDS]: the demonstration station's sign 1, updated, then watched with
// --show-sign on the real clock for SECONDS (default 10) each: playing the demonstration's
// schedule (effects and animations) headless; then one held panel (the idle case: the panel shown
// again each second, as review does) headless, in a terminal (tmux, its own socket) and in a
// window (SDL's offscreen driver). Prints the viewer's CPU time over the SECONDS, after a
// second of settling, as a share of one core; exits 1 when an idle share is over its limit
// (0.5% headless and terminal, 2% window).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

int sh(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string inQuotes(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The CPU time of every thread of a process, in seconds (the scheduler's count, in ns);
// negative when it is gone.
double cpuOf(pid_t pid) {
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    double total = 0;
    bool any = false;
    for (const auto& t : fs::directory_iterator(tasks, ec)) {
        std::ifstream in(t.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns) {
            total += static_cast<double>(ns) / 1e9;
            any = true;
        }
    }
    return any ? total : -1;
}

// The share of one core `pid` takes over `seconds`, after a second of settling.
double shareOf(pid_t pid, double seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double before = cpuOf(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double after = cpuOf(pid);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (before < 0 || after < 0) return -1;
    return 100.0 * (after - before) / wall;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (FILE* null = std::fopen("/dev/null", "w")) {
        dup2(fileno(null), 1);
        dup2(fileno(null), 2);
    }
    execv(argv[0], argv.data());
    _exit(127);
}

int finish(pid_t pid) {
    kill(pid, SIGINT);  // the break: the viewer's quit path
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

struct Result {
    const char* what;
    double share;
    double limit;  // 0: no limit (printed only)
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bench_show_sign [SECONDS]\n");
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "gm-bench-show-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const fs::path dir = pattern, demo = dir / "demo", station = dir / "station";
    const std::string program = GM_BINARY_DIR "/app/glowmarquee";
    const std::string tool = GM_BINARY_DIR "/tools/demo-station/gm_demo_station";
    const std::string install = GM_SOURCE_DIR "/scripts/install-station.sh";
    if (sh(inQuotes(tool) + " " + inQuotes(demo)) != 0 ||
        sh(inQuotes(install) + " " + inQuotes(station) + " " + inQuotes(demo) + " >/dev/null") !=
            0 ||
        sh(inQuotes(program) + " --frontend=headless --clock=virtual --station=" +
           inQuotes(station) + " --update=1 >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "bench_show_sign: cannot make the demonstration station\n");
        return 2;
    }
    const std::string viewer = "--show-sign=1", folder = "--station=" + station.string();
    std::vector<Result> results;

    // The demonstration's schedule as it plays: effects, animations, travel text.
    pid_t p = spawn(
        {program, "--frontend=headless", "--clock=real", folder, viewer, "--keys=wait=100000 Esc"});
    results.push_back({"headless, the demonstration's schedule", shareOf(p, seconds), 0});
    finish(p);

    // The idle case: the sign runs one sequence naming CLOCK, one panel held and shown again
    // each second (the time and temperature fields), as review does with it.
    {
        const fs::path sequences = station / "signs" / "direct-1" / "sequences";
        std::error_code ec;
        fs::remove_all(sequences, ec);
        fs::create_directories(sequences, ec);
        std::string entry(18, '\0');
        entry[4] = '|';
        entry.replace(5, 12, "$ON_0000.S01");
        std::ofstream(sequences / "$ON_0000.S01", std::ios::binary) << entry << "CLOCK" << '\0';
    }
    p = spawn(
        {program, "--frontend=headless", "--clock=real", folder, viewer, "--keys=wait=100000 Esc"});
    results.push_back({"headless, one held panel", shareOf(p, seconds), 0.5});
    finish(p);

    const std::string socket = "gm-bench-show-" + std::to_string(getpid());
    if (sh("tmux -L " + socket + " new-session -d -x 80 -y 25 'exec " + program +
           " --frontend=tty --clock=real " + folder + " " + viewer + "' 2>/dev/null") == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        FILE* f = popen(("tmux -L " + socket + " list-panes -F '#{pane_pid}'").c_str(), "r");
        int pane = 0;
        if (f && std::fscanf(f, "%d", &pane) == 1)
            results.push_back({"terminal (tmux), one held panel", shareOf(pane, seconds), 0.5});
        if (f) pclose(f);
        sh("tmux -L " + socket + " send-keys Escape; sleep 0.3; tmux -L " + socket +
           " kill-server 2>/dev/null");
    }

    p = spawn({program, "--frontend=sdl", "--clock=real", folder, viewer},
              {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    results.push_back({"window (SDL offscreen), one held panel", shareOf(p, seconds), 2.0});
    finish(p);

    fs::remove_all(dir);
    bool within = true;
    for (const Result& r : results) {
        const bool over = r.limit > 0 && (r.share < 0 || r.share >= r.limit);
        within = within && !over;
        if (r.limit > 0)
            std::printf("show-sign %s: %.3f%% of one core (limit %.1f%%)%s\n", r.what, r.share,
                        r.limit, over ? " OVER" : "");
        else
            std::printf("show-sign %s: %.3f%% of one core\n", r.what, r.share);
    }
    return within ? 0 : 1;
}
