#pragma once
// xterm-style key input as BIOS key codes. Fed one byte at a time; a lone ESC, or ESC followed by
// '[' or 'O' and nothing more, is settled by timeout() once the input has paused.
//
// Understood: printable ASCII and UTF-8 characters (those of code page 437), control characters
// (Ctrl-letters, Enter, Tab, Backspace), ESC as an Alt prefix, CSI and SS3 sequences for the
// cursor block, F1-F12 and Shift-Tab with xterm's modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...),
// and the Linux console's F1-F5. Sequences that mean no BIOS key (mouse and terminal reports) are
// dropped whole. Text between the bracketed-paste marks (CSI 200 ~ ... CSI 201 ~) goes to the
// paste sink when there is one, each line end as one Enter.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/keyboard.h"

namespace gm::tty {

// One SGR mouse report: the terminal cell (from 0) and the buttons held after it.
struct MouseReport {
    int column = 0, row = 0;
    int button = 0;        // 0 left, 1 middle, 2 right, 3 none (motion without a button)
    bool pressed = false;  // 'M': pressed or moved with the button down; 'm': released
    bool motion = false;
    bool wheel = false;
    bool operator==(const MouseReport&) const = default;
};

class KeyDecoder {
  public:
    using Sink = std::function<void(platform::KeyStroke)>;
    // How long input must pause before held bytes are settled (a lone ESC counts as the Esc key):
    // the rest of a sequence a terminal sends comes well within it, and an Esc is not kept waiting.
    static constexpr std::chrono::milliseconds kEscapePause{25};

    explicit KeyDecoder(Sink sink) : sink_(std::move(sink)) {}
    // Where the keys of pasted text go (without one, to the sink as typed keys).
    void setPasteSink(Sink sink) { pasteSink_ = std::move(sink); }
    // xterm's SGR mouse reports (ESC [ < button ; column ; row M or m) go here, decoded; without
    // a sink they are dropped like other reports.
    void setMouseSink(std::function<void(const MouseReport&)> sink) {
        mouseSink_ = std::move(sink);
    }

    void feed(std::uint8_t byte);
    // The input paused: what is held is settled (a lone ESC is Esc, "ESC [" is Alt-[).
    void timeout();
    // No byte has come for `quiet` since the last one: settles what is held, as timeout() does,
    // once that is kEscapePause or more.
    void quietFor(std::chrono::nanoseconds quiet) {
        if (waiting() && quiet >= kEscapePause) timeout();
    }
    // Bytes are held that only more input or timeout() settles.
    bool waiting() const { return state_ != State::Ground || utf8Left_ > 0; }

  private:
    enum class State { Ground, Escape, Csi, CsiBracket, Ss3 };

    void ground(std::uint8_t byte, bool alt);
    void character(char32_t c, bool alt);
    void control(std::uint8_t byte, bool alt);
    void finishCsi(char final);
    void mouseReport(bool pressed);
    void finishSs3(char final);
    void named(const char* name, int modifier);
    void emit(platform::KeyStroke key);
    void emitName(const std::string& name);

    Sink sink_;
    Sink pasteSink_;
    std::function<void(const MouseReport&)> mouseSink_;
    bool pasting_ = false;
    bool previousCr_ = false, afterCr_ = false;  // the byte before this one was CR
    State state_ = State::Ground;
    std::string params_;
    bool overlong_ = false;  // more parameter bytes than any key sends: dropped at the final byte
    // UTF-8 character being collected.
    char32_t utf8_ = 0;
    int utf8Left_ = 0;
    bool utf8Alt_ = false;
};

}  // namespace gm::tty
