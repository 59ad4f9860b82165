#pragma once
// What a front-end does for the virtual PC: show its screen, deliver keys and mouse, sound the
// bell, and sleep while the program waits.

#include <optional>
#include <span>
#include <string>

#include "platform/clock.h"

namespace gm::platform {

class Machine;

// The host's sleep under every front-end: until one of `fds` can be read or `timeout` has passed,
// to the microsecond (a character time at 9600 baud is 1.146 ms; a wait in whole milliseconds
// would add most of one to every byte). True when one can be read.
bool waitReadable(std::span<const int> fds, Nanos timeout);

// How the program ended, for the front-end and the automation report.
struct ExitInfo {
    int status = 0;
    std::string ended = "quit";  // "quit", "internal-error", "security-refusal", "disk-error",
                                 // "script-end", "until-timeout"
    std::optional<int> internalError;
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // Called once before the program starts.
    virtual void start(Machine&) {}
    // The program asks for a key and the BIOS buffer is empty: the chance to supply one.
    virtual void keyWanted(Machine&) {}
    // Shows the screen. Called by the idle step when the screen changed, at most once a frame.
    virtual void present(Machine&) {}
    // Fetches input that is already there, without waiting.
    virtual void pollInput(Machine&) {}
    // Sleeps until host input arrives, one of `lines` (the serial links' descriptors) can be read,
    // or `timeout` (real time) has passed, to the microsecond; delivers the input. False when the
    // wait ended with none of `lines` readable (true when one may be).
    virtual bool waitForInput(Machine& m, Nanos timeout, std::span<const int> lines);
    // The earliest machine time at which the front-end needs the program to look again.
    virtual std::optional<Nanos> deadline() const { return std::nullopt; }
    virtual void bell(Machine&) {}
    // The program has ended; give the host back what was taken (terminal modes, window).
    virtual void stop(Machine&, const ExitInfo&) {}
};

}  // namespace gm::platform
