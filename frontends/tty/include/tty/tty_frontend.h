#pragma once
// The terminal front-end: the station in any terminal of at least 80x25 (UTF-8, xterm-style keys).
// Screens are drawn as TermScreen cells (tty/terminal_screen.h) with only changed cells written;
// 24-bit colour where COLORTERM says the terminal has it, the 16 ANSI colours otherwise. A terminal
// smaller than 80x25 shows a message until it is large enough; keys typed meanwhile are dropped,
// except Ctrl-C, which quits. Every key the terminal sends, typed or pasted (bracketed paste), is
// handed to the program one at a time, each when it asks for a key with an empty buffer: keys
// that arrive together (type-ahead over a slow link, a paste) all reach screens that empty the
// buffer before each key.

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/frontend.h"
#include "tty/ansi_output.h"
#include "tty/host_terminal.h"
#include "tty/key_decoder.h"
#include "tty/terminal_screen.h"

namespace gm::tty {

class TtyFrontEnd final : public platform::FrontEnd {
  public:
    // nullptr with `error` set when standard input and output are not a terminal. The terminal is
    // left alone until start().
    static std::unique_ptr<TtyFrontEnd> open(std::string& error);

    void start(platform::Machine& m) override;
    void keyWanted(platform::Machine& m) override;
    void present(platform::Machine& m) override;
    void pollInput(platform::Machine& m) override { pump(m, platform::Nanos{0}, {}); }
    bool waitForInput(platform::Machine& m, platform::Nanos timeout,
                      std::span<const int> lines) override {
        return pump(m, timeout, lines);
    }
    std::optional<platform::Nanos> deadline() const override { return nextBlink_; }
    void bell(platform::Machine& m) override;
    void stop(platform::Machine& m, const platform::ExitInfo& info) override;

  private:
    explicit TtyFrontEnd(std::unique_ptr<HostTerminal> terminal);
    // Waits up to `timeout` for the terminal's input or one of `lines`, and takes the input; true
    // when one of `lines` may be readable.
    bool pump(platform::Machine& m, platform::Nanos timeout, std::span<const int> lines);
    void typed(platform::KeyStroke k);
    void mouse(const MouseReport& r);
    // Checks the terminal's size; `redraw` forces the whole screen to be written again.
    void fitScreen(bool redraw);
    void draw();

    std::unique_ptr<HostTerminal> terminal_;
    KeyDecoder decoder_;
    platform::Machine* machine_ = nullptr;  // while started: where decoded keys go
    ColourDepth depth_ = ColourDepth::Sixteen;
    TermScreen next_;   // the program's screen as last presented
    TermScreen drawn_;  // what the terminal shows
    bool haveNext_ = false;
    bool drawnKnown_ = false;
    bool tooSmall_ = false;
    bool inputGone_ = false;
    std::optional<platform::Nanos> nextBlink_;
    std::deque<platform::KeyStroke> pending_;  // keys sent, not yet handed to the program
    std::uint8_t mouseButtons_ = 0;            // held, as the mouse driver reports them
    std::chrono::steady_clock::time_point lastByte_{};
    std::chrono::steady_clock::time_point lastPump_{};
};

// The terminal front-end for the program; nullptr with `error` set when there is no terminal.
std::unique_ptr<platform::FrontEnd> makeTtyFrontEnd(std::string& error);

}  // namespace gm::tty
