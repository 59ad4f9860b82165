#pragma once
// Running the whole program for a benchmark: the built station in each of its front-ends (headless,
// in a terminal under a tmux server of its own, in a window on an Xvfb display of its own), the
// processes around it (a sign responder; socat and loopback peers are the link tests' own),
// keys for it, and its CPU time as the kernel counts it (every thread, in nanoseconds).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_time.h"  // median
#include "link_peers.h"          // the socat pty pair, a loopback listener, a free port

extern char** environ;

namespace gm::bench {

namespace fs = std::filesystem;

inline double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// Waits up to `limit` seconds for `done`, looking every 20 ms; true when it came.
template <typename F>
bool waitFor(F done, double limit) {
    double end = wallNow() + limit;
    while (!done()) {
        if (wallNow() > end) return false;
        sleepSeconds(0.02);
    }
    return true;
}

inline std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    for (char c : text + ",") {
        if (c != ',') {
            item += c;
        } else if (!item.empty()) {
            out.push_back(item);
            item.clear();
        }
    }
    return out;
}

// The idle goal of a front-end, as a share of one core in per cent.
inline double idleLimitPercent(const std::string& frontend) {
    return frontend == "sdl" ? 0.3 : 0.1;
}

// Prints one idle figure, "LABEL: S% of one core over N s, median of K (limit L%)", or why it
// was not measured; true when it was measured and under the front-end's goal.
inline bool reportIdleShare(const std::string& label, const std::string& frontend,
                            const std::vector<double>& shares, double seconds,
                            const std::string& note) {
    if (shares.empty()) {
        std::printf("%s: not measured (%s)\n", label.c_str(), note.c_str());
        return false;
    }
    const double share = median(shares), limit = idleLimitPercent(frontend);
    std::printf("%s: %.3f%% of one core over %.0f s, median of %zu (limit %.1f%%)\n", label.c_str(),
                share, seconds, shares.size(), limit);
    return share < limit;
}

// `argv` run on the CPUs `cpus` (taskset's list form); as it is when `cpus` is empty.
inline std::vector<std::string> pinned(const std::string& cpus, std::vector<std::string> argv) {
    if (cpus.empty()) return argv;
    argv.insert(argv.begin(), {"taskset", "-c", cpus});
    return argv;
}

// The value of `--NAME=VALUE` in `arg`, if that is what it is.
inline std::optional<std::string> optionValue(const std::string& arg, const std::string& name) {
    std::string prefix = "--" + name + "=";
    if (arg.rfind(prefix, 0) != 0) return std::nullopt;
    return arg.substr(prefix.size());
}

// A child process, stopped (SIGTERM, then SIGKILL) when it goes out of scope.
class Child {
  public:
    // `env` entries ("NAME=VALUE") are added to this process's environment; the child's output
    // goes to `output` (default: nowhere).
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
          const std::string& output = "/dev/null") {
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) envText.emplace_back(*e);
        for (const std::string& e : env) envText.push_back(e);
        std::vector<char*> args, envs;
        std::vector<std::string> copy = argv;
        for (auto& a : copy) args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : envText) envs.push_back(e.data());
        envs.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (posix_spawnp(&pid_, args[0], &fa, nullptr, args.data(), envs.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            return false;
        }
        return true;
    }
    // Waits up to `limit` seconds for the child to end by itself; its exit status, if it did.
    std::optional<int> wait(double limit) {
        waitFor([&] { return !running(); }, limit);
        return exitStatus_;
    }
    void stop() {
        if (!running()) return;
        ::kill(pid_, SIGTERM);
        if (!wait(3)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

// A folder of our own under the temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    explicit TempFolder(const std::string& stem) {
        std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("temporary folder");
            std::exit(2);
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// CPU time of every thread of `pid` so far, in seconds (the scheduler's own count, exact to the
// nanosecond); nullopt once the process has gone.
inline std::optional<double> processCpuSeconds(pid_t pid) {
    std::error_code ec;
    fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double sum = 0;
    bool any = false;
    for (const auto& task : fs::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        long long onCpu = 0;
        if (in >> onCpu) {
            sum += static_cast<double>(onCpu) / 1e9;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return sum;
}

inline std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string commandLine(const std::vector<std::string>& argv) {
    std::string text;
    for (const std::string& a : argv) text += (text.empty() ? "" : " ") + shellQuote(a);
    return text;
}

inline std::string runCommand(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// The program in an 80x25 terminal: a tmux server on a socket of its own, its pane running
// `argv`. Key names as tmux's send-keys takes them (Enter, F5, Escape, 1).
class TmuxTerminal {
  public:
    TmuxTerminal(const fs::path& folder, const std::vector<std::string>& argv)
        : socket_("gm-bench-" + std::to_string(::getpid())), config_(folder / "tmux.conf") {
        std::ofstream(config_) << "set -g default-terminal xterm-256color\nset -g status off\n";
        tmux("new-session -d -x 80 -y 25 " + shellQuote("exec " + commandLine(argv)));
    }
    ~TmuxTerminal() { tmux("kill-server"); }
    void key(const std::string& name) const { tmux("send-keys " + name); }
    std::string screen() const { return tmux("capture-pane -p"); }
    // The pid of the program in the pane, once it runs.
    std::optional<pid_t> programPid() const {
        std::string out = tmux("display-message -p '#{pane_pid}'");
        if (out.empty() || out[0] < '0' || out[0] > '9') return std::nullopt;
        return static_cast<pid_t>(std::stol(out));
    }

  private:
    std::string tmux(const std::string& arguments) const {
        return runCommand("LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " -f " +
                          shellQuote(config_.string()) + " " + arguments + " 2>/dev/null");
    }
    std::string socket_;
    fs::path config_;
};

// An X display of our own (Xvfb) for the window front-end; keys go to the program's window by
// xdotool (X key names: Return, F5, Escape, 1).
class XDisplay {
  public:
    XDisplay() {
        for (int n = 90 + ::getpid() % 200;; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            name_ = ":" + std::to_string(n);
            server_.emplace(std::vector<std::string>{"Xvfb", name_, "-screen", "0", "1024x768x24",
                                                     "-nolisten", "tcp"});
            ready_ = waitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); }, 5);
            break;
        }
    }
    bool ready() const { return ready_; }
    std::string env() const { return "DISPLAY=" + name_; }
    static bool keysAvailable() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }
    void key(const std::string& name) const {
        runCommand("DISPLAY=" + name_ +
                   " xdotool search --name '^GLOWMARQUEE$' windowfocus --sync key " + name +
                   " 2>/dev/null");
    }

  private:
    std::string name_;
    std::optional<Child> server_;
    bool ready_ = false;
};

// The program running in one front-end: "headless" (its own process; keys only by --keys or
// --update), "tty" (in tmux) or "sdl" (a window on Xvfb). Keys by tmux's names (Enter, Escape,
// F5, 1); the window gets the X names for them.
class RunningProgram {
  public:
    RunningProgram(const std::string& frontend, std::vector<std::string> argv,
                   const fs::path& folder)
        : frontend_(frontend) {
        argv.insert(argv.begin() + (argv.front() == "taskset" ? 4 : 1), "--frontend=" + frontend);
        if (frontend == "tty") {
            terminal_.emplace(folder, argv);
        } else if (frontend == "sdl") {
            display_.emplace();
            if (!display_->ready() || !XDisplay::keysAvailable()) {
                problem_ = "no Xvfb or no xdotool";
                return;
            }
            child_.emplace(argv, std::vector<std::string>{display_->env(), "SDL_AUDIODRIVER=dummy"},
                           (folder / "program.out").string());
        } else {
            child_.emplace(argv, std::vector<std::string>{}, (folder / "program.out").string());
        }
    }
    // Empty when the program could be started.
    const std::string& problem() const { return problem_; }
    void key(const std::string& name) const {
        if (terminal_) terminal_->key(name);
        if (display_) display_->key(name == "Enter" ? "Return" : name);
    }
    std::optional<pid_t> pid() const {
        if (terminal_) return terminal_->programPid();
        if (child_ && child_->pid() > 0) return child_->pid();
        return std::nullopt;
    }
    // Waits up to `limit` seconds for the program to end by itself (not in the terminal: there
    // the pane just stays); true when it did.
    bool ended(double limit) {
        if (!child_) return false;
        return child_->wait(limit).has_value();
    }
    // Keys with a pause after each, as a person would type them.
    void type(const std::vector<std::string>& keys, double pause = 1.5) const {
        for (const std::string& k : keys) {
            sleepSeconds(pause);
            key(k);
        }
    }

  private:
    std::string frontend_, problem_;
    std::optional<TmuxTerminal> terminal_;
    std::optional<XDisplay> display_;
    std::optional<Child> child_;
};

// The CPU share (percent of one core) of `pid` over `seconds` of wall time; nullopt when it ended
// meanwhile.
inline std::optional<double> cpuShare(pid_t pid, double seconds) {
    auto c0 = processCpuSeconds(pid);
    double w0 = wallNow();
    sleepSeconds(seconds);
    auto c1 = processCpuSeconds(pid);
    double w1 = wallNow();
    if (!c0 || !c1) return std::nullopt;
    return 100.0 * (*c1 - *c0) / (w1 - w0);
}

// The built program (or GM_BENCH_PROGRAM, another build of it) and the demonstration station.
inline fs::path programPath() {
    const char* other = std::getenv("GM_BENCH_PROGRAM");
    return other && *other ? fs::path(other) : fs::path(GM_PROGRAM);
}
inline fs::path demoStationPath() {
    return GM_DEMO_STATION;
}

// A station folder made from the demonstration station (a directly cabled sign 1).
inline void copyDemoStation(const fs::path& to) {
    fs::copy(demoStationPath(), to, fs::copy_options::recursive);
}

}  // namespace gm::bench
