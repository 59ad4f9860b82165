#include "tty/tty_frontend.h"

#include <cstdlib>
#include <string_view>

#include "common/blink_phase.h"
#include "platform/machine.h"

namespace gm::tty {

using platform::Machine;
using platform::Nanos;
using SteadyClock = std::chrono::steady_clock;

namespace {

// How often a program that polls for keys without idling still gets the terminal's input.
constexpr auto kPumpInterval = std::chrono::milliseconds(4);

ColourDepth depthFromEnvironment() {
    const char* c = std::getenv("COLORTERM");
    std::string_view v = c ? c : "";
    return v == "truecolor" || v == "24bit" ? ColourDepth::TrueColour : ColourDepth::Sixteen;
}

std::string tooSmallMessage(TerminalSize size) {
    std::string out = "\x1b[0m\x1b[?25l\x1b[2J";
    const std::string lines[] = {
        "GLOWMARQUEE needs a terminal",
        "of at least 80 x 25.",
        "This one is " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + ".",
        "Enlarge it to go on.",
    };
    int row = 1;
    for (const std::string& line : lines) out += "\x1b[" + std::to_string(row++) + ";1H" + line;
    return out;
}

}  // namespace

std::unique_ptr<TtyFrontEnd> TtyFrontEnd::open(std::string& error) {
    auto terminal = HostTerminal::open(error);
    if (!terminal) return nullptr;
    return std::unique_ptr<TtyFrontEnd>(new TtyFrontEnd(std::move(terminal)));
}

TtyFrontEnd::TtyFrontEnd(std::unique_ptr<HostTerminal> terminal)
    : terminal_(std::move(terminal)), decoder_([this](platform::KeyStroke k) { typed(k); }) {
    decoder_.setMouseSink([this](const MouseReport& r) { mouse(r); });
}

void TtyFrontEnd::mouse(const MouseReport& r) {
    if (!machine_ || tooSmall_ || r.wheel) return;
    const std::uint8_t bit = r.button == 0 ? 1 : r.button == 2 ? 2 : r.button == 1 ? 4 : 0;
    // A motion report names the button held while moving (3: none).
    if (r.motion)
        mouseButtons_ = bit;
    else if (r.pressed)
        mouseButtons_ |= bit;
    else
        mouseButtons_ &= static_cast<std::uint8_t>(~bit);
    const DriverPoint p = driverPointForCell(r.column, r.row);
    machine_->mouse().report(p.x, p.y, mouseButtons_);
}

void TtyFrontEnd::typed(platform::KeyStroke k) {
    if (!machine_) return;
    // While the terminal is too small to show the station, keys are not kept for later: Ctrl-C
    // quits at once, as Ctrl-Break would, and every other key is dropped.
    if (tooSmall_) {
        if ((k.code & 0xFF) == 0x03) Machine::requestBreak();
        return;
    }
    pending_.push_back(k);  // pasted text too: the decoder has no sink of its own for it
}

void TtyFrontEnd::start(Machine& m) {
    machine_ = &m;
    depth_ = depthFromEnvironment();
    terminal_->enter();
    fitScreen(true);
}

void TtyFrontEnd::stop(Machine&, const platform::ExitInfo&) {
    terminal_->leave();
    machine_ = nullptr;
}

void TtyFrontEnd::bell(Machine&) {
    terminal_->write("\a");
}

void TtyFrontEnd::present(Machine& m) {
    Nanos t = m.clock().now();
    next_ = composeScreen(m.video(), t);
    haveNext_ = true;
    // The cursor blinks by itself in the terminal; only blinking characters need redrawing.
    frontends::BlinkUse use = frontends::blinkingOnScreen(m.video());
    use.cursor = false;
    nextBlink_ = frontends::nextBlinkChange(use, t);
    draw();
}

void TtyFrontEnd::draw() {
    if (tooSmall_ || !haveNext_) return;
    terminal_->write(drawScreen(drawnKnown_ ? &drawn_ : nullptr, next_, depth_));
    drawn_ = next_;
    drawnKnown_ = true;
}

void TtyFrontEnd::fitScreen(bool redraw) {
    TerminalSize size = terminal_->size();
    bool small = size.columns < TermScreen::kColumns || size.rows < TermScreen::kRows;
    if (small) {
        terminal_->write(tooSmallMessage(size));
        tooSmall_ = true;
        drawnKnown_ = false;
        return;
    }
    if (tooSmall_ || redraw) {
        tooSmall_ = false;
        terminal_->write("\x1b[0m\x1b[2J");
        drawnKnown_ = false;
        draw();
    }
}

void TtyFrontEnd::keyWanted(Machine& m) {
    if (SteadyClock::now() - lastPump_ >= kPumpInterval) pump(m, Nanos{0}, {});
    // One key at a time, each when the program asks for a key with an empty buffer: screens that
    // empty the buffer before each key then still get every key of a read or a paste.
    if (!pending_.empty() && m.keyboard().empty()) {
        m.keyboard().push(pending_.front());
        pending_.pop_front();
    }
}

bool TtyFrontEnd::pump(Machine& m, Nanos timeout, std::span<const int> lines) {
    bool readInput = !inputGone_;
    auto now = SteadyClock::now();
    if (readInput && decoder_.waiting()) {
        auto left = std::chrono::duration_cast<Nanos>(lastByte_ + KeyDecoder::kEscapePause - now);
        timeout = std::max(Nanos{0}, std::min(timeout, left));
    }
    std::string bytes;
    bool linesReadable = false;
    if (!terminal_->wait(bytes, timeout, readInput, lines, linesReadable) && !inputGone_) {
        inputGone_ = true;
        Machine::requestBreak();  // the terminal has gone: quit as for a hang-up
    }
    now = SteadyClock::now();
    lastPump_ = now;
    bool resized = terminal_->takeResized();
    if (terminal_->takeResumed() || resized) fitScreen(true);
    if (tooSmall_) pending_.clear();
    if (!bytes.empty()) {
        lastByte_ = now;
        for (char b : bytes) decoder_.feed(static_cast<std::uint8_t>(b));
    } else {
        decoder_.quietFor(now - lastByte_);
    }
    if (nextBlink_ && m.clock().now() >= *nextBlink_) present(m);
    return linesReadable;
}

std::unique_ptr<platform::FrontEnd> makeTtyFrontEnd(std::string& error) {
    return TtyFrontEnd::open(error);
}

}  // namespace gm::tty
