#pragma once
// Reads the bytes of one serial port as they pass the UART, one at a time each way, and makes
// trace lines of them: modem command lines and result codes, the station's two-letter commands,
// load frame blocks with their number and sum, the sign's ACK, NAK and text replies, SYN, the
// wake-up, the DTR and modem line changes. Pure: no file, no clock; times come with the bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace gm::trace {

struct TraceLine {
    platform::Nanos at{0};
    std::uint16_t port = 0;
    std::string direction;  // "TX", "RX", or "--" for line events
    std::string decoding;
    std::vector<std::uint8_t> bytes;  // as they went, in order
};

class PortDecoder {
  public:
    explicit PortDecoder(std::uint16_t port) : port_(port) {}

    void transmit(std::uint8_t byte, platform::Nanos at);
    void receive(std::uint8_t byte, platform::Nanos at);
    void overrun(platform::Nanos at);
    void controlLines(bool dtr, bool rts, platform::Nanos at);
    void modemLines(std::uint8_t lines, platform::Nanos at);
    void notice(const std::string& text, platform::Nanos at);
    // Ends whatever is half read (at the end of the run).
    void finish();

    // The lines completed since the last call, in the order they began. A line waits while
    // something that began before it is still being read; lines of a load frame are held until
    // the frame ends, so that each block can say how many the frame has.
    std::vector<TraceLine> take();

  private:
    struct Unit {
        platform::Nanos at{0};
        std::vector<std::uint8_t> bytes;
        bool empty() const { return bytes.empty(); }
    };
    void emit(TraceLine line);
    void endTransmitUnit();
    void endReceiveUnit(bool complete);
    void transmitInFrame(std::uint8_t byte, platform::Nanos at);
    void endBlock();
    void endFrame(bool completed);
    void finishUnits();
    void reportOverruns();
    void receiveResult(std::uint8_t byte, platform::Nanos at);
    TraceLine line(const char* direction, const Unit& unit, std::string decoding) const;

    std::uint16_t port_;
    bool modemCommandMode_ = false;
    bool modemSeen_ = false;  // AT commands went out on this port: a modem is there
    int overruns_ = 0;        // bytes lost since the last line
    platform::Nanos firstOverrun_{0};
    Unit tx_, rx_;
    bool rxAfterBel_ = false;
    // The load frame being sent.
    bool inFrame_ = false;
    bool stxPending_ = false;
    std::string frameType_;
    int naks_ = 0;
    int highestBlock_ = 0;
    int lastBlock_ = 0;  // the number of the block sent last in this frame
    std::vector<TraceLine> frameLines_;
    std::vector<std::size_t> blockLines_;  // which of frameLines_ name a block total
    std::vector<TraceLine> out_;
    std::optional<bool> dtr_;
};

}  // namespace gm::trace
