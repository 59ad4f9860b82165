#pragma once
// One virtual sign: its memory, shared by every connection to it, and a session per connection
// that reads the station's bytes one at a time (wake-up, SYN, command lines, load frames) and
// answers through the line.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/clock.h"
#include "sign/frame_reader.h"
#include "sign/sign_command.h"
#include "sign/sign_memory.h"
#include "sign/virtual_line.h"

namespace gm::sign {

// Where a sign's answers go: the bytes and the moment they leave the sign.
class SignLine {
  public:
    virtual ~SignLine() = default;
    virtual void fromSign(std::uint8_t byte, platform::Nanos at) = 0;
    // Something the user should hear of (the sign's memory could not be written).
    virtual void notice(const std::string& text) { (void)text; }
};

class VirtualSign {
  public:
    VirtualSign(std::string name, std::filesystem::path folder)
        : name_(std::move(name)), memory_(std::move(folder)) {}
    const std::string& name() const { return name_; }
    SignMemory& memory() { return memory_; }

  private:
    std::string name_;
    SignMemory memory_;
};

class SignSession {
  public:
    // The sign waits this long for the rest of a block before it refuses what came.
    static constexpr platform::Nanos kBlockWait{1'000'000'000};
    static constexpr std::size_t kLineLimit = 64;

    SignSession(VirtualSign& sign, VirtualSignNetwork& network, SignLine& line);

    void receive(std::uint8_t byte, platform::Nanos now);
    void advance(platform::Nanos now);
    std::optional<platform::Nanos> nextEvent() const;
    // The command line received so far (empty inside a frame).
    std::string pendingLine() const { return inFrame_ ? std::string() : lineBuffer_; }

  private:
    void command(std::uint8_t byte, platform::Nanos now);
    void block(platform::Nanos now);
    void frameEnd(platform::Nanos now);
    void sequenceStored(const StoredSequence&, platform::Nanos now);
    void run(const SignCommand&, platform::Nanos now);
    bool faultRefuses(int blockNumber);
    void reply(const std::string& bytes, platform::Nanos now);
    void text(const std::string& body, platform::Nanos now) { reply(body + "\x07\r", now); }
    void acknowledge(bool ok, platform::Nanos now) { reply(ok ? "\x06" : "\x15", now); }
    // ACK when a change to the sign's memory was kept, else NAK and a notice why.
    void kept(bool ok, platform::Nanos now);

    VirtualSign& sign_;
    VirtualSignNetwork& network_;
    const VirtualLineSettings& settings_;
    SignLine& line_;
    std::string lineBuffer_;
    bool lineTooLong_ = false;
    bool lineDamaged_ = false;  // a byte no command holds came in the line
    // This sign's own faults (the number lists of the settings).
    bool silent_ = false, naksAll_ = false, babbles_ = false;
    bool inFrame_ = false;
    FrameReader frame_;
    std::map<int, int> tries_;  // tries of each block number in this frame
    std::optional<platform::Nanos> blockDeadline_;
    std::mt19937 noise_;
};

}  // namespace gm::sign
