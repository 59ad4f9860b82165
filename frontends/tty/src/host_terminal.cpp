#include "tty/host_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/machine.h"

namespace gm::tty {

namespace {

// What the signal handlers need, set before they are installed. Only async-signal-safe calls
// (write, tcsetattr, sigaction, raise) touch it from a handler.
struct HandlerState {
    termios saved{};
    termios raw{};
    volatile std::sig_atomic_t active = 0;
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t resumed = 0;
    volatile std::sig_atomic_t continues = 0;  // SIGCONTs seen
    int wakeWrite = -1;
};
HandlerState gState;

// The alternate screen, no wrap, no cursor, bracketed paste (pasted text marked, so that it can be
// typed key by key), mouse reports of every press, release and motion in SGR form (for the
// station's mouse driver).
constexpr char kEnterBytes[] =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?2004h\x1b[?1003h\x1b[?1006h\x1b[0m\x1b[2J";
// Colours, cursor shape, wrap, cursor, paste and mouse back to the terminal's defaults, then the
// normal screen.
constexpr char kLeaveBytes[] =
    "\x1b[0m\x1b[0 q\x1b[?7h\x1b[?25h\x1b[?2004l\x1b[?1006l\x1b[?1003l\x1b[?1049l";

constexpr std::array<int, 8> kCrashSignals = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,
                                              SIGABRT, SIGQUIT, SIGTRAP, SIGSYS};

struct SavedAction {
    int signal;
    struct sigaction action;
};
std::array<SavedAction, kCrashSignals.size() + 4> gPrevious{};
std::size_t gPreviousCount = 0;

// A stack for the crash handler, so that a stack overflow can still restore the terminal.
alignas(16) char gAltStack[64 * 1024];

void writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

void wake() {
    if (gState.wakeWrite >= 0) {
        char b = 1;
        ssize_t ignored = ::write(gState.wakeWrite, &b, 1);
        (void)ignored;
    }
}

void restoreFromHandler() {
    if (!gState.active) return;
    writeAll(STDOUT_FILENO, kLeaveBytes, sizeof kLeaveBytes - 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &gState.saved);
}

void onCrash(int sig) {
    int saved = errno;
    restoreFromHandler();
    gState.active = 0;
    errno = saved;
    // The handler was reset to the default on entry: the signal now does what it would have done.
    raise(sig);
}

void onHangup(int) {
    platform::Machine::requestBreak();
    wake();
}

void onResize(int) {
    gState.resized = 1;
    wake();
}

void takeAgain() {
    tcsetattr(STDIN_FILENO, TCSANOW, &gState.raw);
    writeAll(STDOUT_FILENO, kEnterBytes, sizeof kEnterBytes - 1);
    gState.resumed = 1;
}

void onContinue(int) {
    int saved = errno;
    gState.continues = gState.continues + 1;
    if (gState.active) takeAgain();
    wake();
    errno = saved;
}

void onStop(int sig);

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

void onStop(int sig) {
    int saved = errno;
    std::sig_atomic_t continues = gState.continues;
    restoreFromHandler();
    install(sig, SIG_DFL, 0);
    raise(sig);  // stops here until SIGCONT (onContinue takes the terminal again)
    install(sig, onStop, SA_NODEFER | SA_RESTART);
    // An orphaned process group is not stopped: the program goes on, so it takes the terminal back.
    if (gState.active && gState.continues == continues) takeAgain();
    wake();
    errno = saved;
}

void installSaving(int sig, void (*handler)(int), int flags) {
    SavedAction& s = gPrevious[gPreviousCount++];
    s.signal = sig;
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, &s.action);
}

termios rawFrom(const termios& t) {
    termios raw = t;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF);
    // ISIG off: Ctrl-C, Ctrl-Z and Ctrl-\ reach the station as keys, as they do on the PC.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN | ISIG);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return raw;
}

}  // namespace

std::unique_ptr<HostTerminal> HostTerminal::open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output are not a terminal";
        return nullptr;
    }
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) != 0) {
        error = "cannot read the terminal's settings";
        return nullptr;
    }
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = "cannot make a pipe";
        return nullptr;
    }
    return std::unique_ptr<HostTerminal>(new HostTerminal(fds[0], fds[1]));
}

HostTerminal::HostTerminal(int wakeRead, int wakeWrite)
    : wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}

HostTerminal::~HostTerminal() {
    leave();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void HostTerminal::enter() {
    if (entered_) return;
    if (tcgetattr(STDIN_FILENO, &gState.saved) != 0) return;
    gState.raw = rawFrom(gState.saved);
    gState.wakeWrite = wakeWrite_;
    gState.resized = 0;
    gState.resumed = 0;

    stack_t ss{};
    ss.ss_sp = gAltStack;
    ss.ss_size = sizeof gAltStack;
    sigaltstack(&ss, nullptr);
    gPreviousCount = 0;
    for (int sig : kCrashSignals)
        installSaving(sig, onCrash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
    installSaving(SIGHUP, onHangup, 0);
    installSaving(SIGWINCH, onResize, SA_RESTART);
    installSaving(SIGTSTP, onStop, SA_NODEFER | SA_RESTART);
    installSaving(SIGCONT, onContinue, SA_RESTART);

    tcsetattr(STDIN_FILENO, TCSAFLUSH, &gState.raw);
    gState.active = 1;
    entered_ = true;
    write(kEnterBytes);
}

void HostTerminal::leave() {
    if (!entered_) return;
    entered_ = false;
    write(kLeaveBytes);
    gState.active = 0;
    // Keys typed but not read stay out of the shell that gets the terminal back.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &gState.saved);
    for (std::size_t i = 0; i < gPreviousCount; ++i)
        sigaction(gPrevious[i].signal, &gPrevious[i].action, nullptr);
    gPreviousCount = 0;
    gState.wakeWrite = -1;
}

TerminalSize HostTerminal::size() const {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 && ioctl(STDIN_FILENO, TIOCGWINSZ, &ws) != 0)
        return TerminalSize{80, 25};
    if (ws.ws_col == 0 || ws.ws_row == 0)
        return TerminalSize{80, 25};  // a terminal that does not say
    return TerminalSize{ws.ws_col, ws.ws_row};
}

bool HostTerminal::wait(std::string& into, platform::Nanos timeout, bool readInput,
                        std::span<const int> alsoWake, bool& alsoReadable) {
    std::array<pollfd, 8> fds{};
    fds[0] = {wakeRead_, POLLIN, 0};
    fds[1] = {readInput ? STDIN_FILENO : -1, POLLIN, 0};
    std::size_t watched = 2;
    for (int fd : alsoWake)
        if (watched < fds.size()) fds[watched++] = {fd, POLLIN, 0};
    std::int64_t ns = std::clamp<std::int64_t>(timeout.count(), 0, 60'000'000'000);
    timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    int r = ::ppoll(fds.data(), watched, &ts, nullptr);
    alsoReadable = r < 0 || std::any_of(fds.begin() + 2, fds.begin() + static_cast<long>(watched),
                                        [](const pollfd& p) { return p.revents != 0; });
    if (r <= 0) return true;  // timeout, or a signal (EINTR): its effect is noted elsewhere
    if (fds[0].revents & POLLIN) {
        char buf[64];
        while (::read(wakeRead_, buf, sizeof buf) > 0) {
        }
    }
    if (!readInput || !fds[1].revents) return true;
    char buf[512];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
        into.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    if (n < 0) return errno == EINTR || errno == EAGAIN;        // EIO: the terminal has gone
    return !(fds[1].revents & (POLLHUP | POLLERR | POLLNVAL));  // end of input after a hang-up
}

void HostTerminal::write(std::string_view bytes) {
    if (outputDead_) return;
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            outputDead_ = true;  // the terminal has gone (EIO after a hang-up)
            return;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

bool HostTerminal::takeResized() {
    bool r = gState.resized;
    gState.resized = 0;
    return r;
}

bool HostTerminal::takeResumed() {
    bool r = gState.resumed;
    gState.resumed = 0;
    return r;
}

}  // namespace gm::tty
