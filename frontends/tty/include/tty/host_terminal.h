#pragma once
// The terminal on standard input and output while the station runs in it: raw mode, the alternate
// screen, no automatic wrap, the cursor hidden until the program shows one.
//
// It is given back as it was on every way out: leave() at the program's end (quit, internal error,
// Ctrl-C and SIGTERM all end there), the destructor, and a crash signal, whose handler restores it
// with async-signal-safe calls only and then lets the signal take its course. SIGHUP asks the
// program to quit (platform::Machine::requestBreak); SIGTSTP gives the terminal back while the
// program is stopped, SIGCONT takes it again. One HostTerminal exists at a time.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace gm::tty {

struct TerminalSize {
    int columns = 0, rows = 0;
};

class HostTerminal {
  public:
    // nullptr with `error` set when standard input and output are not a terminal.
    static std::unique_ptr<HostTerminal> open(std::string& error);
    ~HostTerminal();
    HostTerminal(const HostTerminal&) = delete;
    HostTerminal& operator=(const HostTerminal&) = delete;

    // Takes the terminal (raw mode, alternate screen, signal handlers).
    void enter();
    // Gives it back as it was; does nothing when not entered.
    void leave();

    TerminalSize size() const;
    // Waits up to `timeout` (to the microsecond) for input (when `readInput`), one of `alsoWake`
    // to be readable, a resize or a signal; appends what was read to `into` and says in
    // `alsoReadable` whether one of `alsoWake` may be readable. False once the terminal has gone
    // (end of input, hang-up).
    bool wait(std::string& into, platform::Nanos timeout, bool readInput,
              std::span<const int> alsoWake, bool& alsoReadable);
    void write(std::string_view bytes);

    // Noted by the signal handlers since the last call: the size changed; the program was stopped
    // and continued, so the screen must be drawn again.
    bool takeResized();
    bool takeResumed();

  private:
    HostTerminal(int wakeRead, int wakeWrite);
    int wakeRead_, wakeWrite_;
    bool entered_ = false;
    bool outputDead_ = false;
};

}  // namespace gm::tty
