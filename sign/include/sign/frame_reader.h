#pragma once
// A sign's reader of load frames, fed one byte at a time after the STX: 133-byte blocks (SOH,
// number, its complement, 128 payload bytes, a 16-bit sum low byte first), then EOT alone. It only
// judges; the sign decides whether a good block is taken (accept) or refused (reject).

#include <array>
#include <cstdint>
#include <vector>

#include "wire/sign_protocol.h"

namespace gm::sign {

class FrameReader {
  public:
    enum class Event {
        None,      // byte taken, nothing to answer yet
        Block,     // a whole block has arrived: see verdict()
        FrameEnd,  // EOT between blocks: the frame is complete
        NotFrame,  // a byte that cannot start a block: the frame is abandoned
    };
    enum class Verdict { Good, Repeat, Bad };

    // Starts a frame: the next block is number 1.
    void begin();
    Event feed(std::uint8_t byte);
    // For the block just completed: Good (the expected number, checks pass), Repeat (the block
    // before, sent again because its answer was lost), or Bad.
    Verdict verdict() const;
    int blockNumber() const { return block_[1]; }
    void accept();  // takes a Good block's payload
    // Drops a block cut short (the sign's wait for the rest of it ran out).
    void abandonBlock() { filled_ = 0; }
    bool midBlock() const { return filled_ > 0; }

    int blocksTaken() const { return expected_ - 1; }
    bool tooLong() const { return tooLong_; }
    const std::vector<std::uint8_t>& payload() const { return payload_; }

  private:
    std::array<std::uint8_t, wire::BLOCK_SIZE> block_{};
    std::size_t filled_ = 0;
    int expected_ = 1;
    bool tooLong_ = false;
    std::vector<std::uint8_t> payload_;
};

}  // namespace gm::sign
