#pragma once
// A Hayes modem as the station sees it from its serial port: command state with AT lines and
// result codes, dialling with rings and CONNECT, data state with the +++ escape and its guard
// times, and DTR. A state machine with time passed in: it acts only in fromStation, setDtr,
// farEndHungUp and advance, and says in nextEvent when it next has something to do on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "sign/call_timeline.h"
#include "sign/modem_command_reader.h"
#include "sign/modem_registers.h"

namespace gm::sign {

// The modem's surroundings: the computer's side of the cable and the telephone line.
class ModemPeer {
  public:
    virtual ~ModemPeer() = default;
    // A byte for the computer (echo, a result, the far end's data), leaving the modem at `at`.
    virtual void toStation(std::uint8_t byte, platform::Nanos at) = 0;
    // How the line to `digits` behaves; asked once, when the modem starts dialling.
    struct Plan {
        FarEnd farEnd = FarEnd::Answers;
        int rings = 1;
    };
    virtual Plan placeCall(const std::string& digits) = 0;
    virtual void callConnected(const std::string& digits, platform::Nanos at) = 0;
    virtual void toFarEnd(std::uint8_t byte, platform::Nanos at) = 0;
    // This side ended the call (ATH, Z, DTR, an aborted dial after connecting never happens).
    virtual void callEnded(platform::Nanos at) = 0;
};

class HayesModem {
  public:
    enum class State { Command, Dialling, Online, OnlineCommand };

    explicit HayesModem(ModemPeer& peer);

    void fromStation(std::uint8_t byte, platform::Nanos now);
    void fromFarEnd(std::uint8_t byte, platform::Nanos at);
    void farEndHungUp(platform::Nanos now);
    void setDtr(bool on, platform::Nanos now);
    // The computer's rate, which a 2400-baud modem takes as its own up to 2400 (CONNECT codes).
    void setLineBaud(std::uint32_t baud) { lineBaud_ = baud; }
    // Lets time pass up to `now`: rings, results, the escape's second guard time, a DTR drop.
    void advance(platform::Nanos now);
    std::optional<platform::Nanos> nextEvent() const;

    State state() const { return state_; }
    bool carrier() const;                                      // DCD as the modem drives it
    bool commandLineOpen() const { return reader_.inLine(); }  // AT seen, its CR not yet
    const ModemRegisters& registers() const { return regs_; }

  private:
    void runLine(const std::string& line, bool overflowed, platform::Nanos now);
    void startCall(const std::vector<CallStep>& steps, const std::string& digits,
                   platform::Nanos now);
    void endCall(platform::Nanos now, bool tellPeer);
    void result(ModemResult, platform::Nanos at);
    void information(const std::string& text, platform::Nanos at);
    void emit(const std::string& bytes, platform::Nanos at);
    void watchEscape(std::uint8_t byte, platform::Nanos now);
    std::optional<platform::Nanos> dtrDeadline() const;
    void dtrDropped(platform::Nanos at);

    ModemPeer& peer_;
    ModemRegisters regs_ = ModemRegisters::factory();
    ModemCommandReader reader_;
    State state_ = State::Command;
    std::string lastLine_;
    std::uint32_t lineBaud_ = 2400;

    // Dialling: the steps of the call, from `callStart_`.
    std::vector<CallStep> steps_;
    std::size_t nextStep_ = 0;
    platform::Nanos callStart_{0};
    std::string digits_;

    // Escape: bytes since the last of a run of S2 characters, and the time of the last byte.
    int escapeCount_ = 0;
    platform::Nanos lastByteAt_{0};

    bool dtr_ = false;
    std::optional<platform::Nanos> dtrLowSince_;
};

}  // namespace gm::sign
