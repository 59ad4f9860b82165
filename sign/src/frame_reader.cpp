/*
 * Gathers bytes into blocks and the data of good blocks into one payload. feed() reports a full
 * block, the caller asks verdict(), and accept() then appends the block's data and expects the
 * next number. block_ is overwritten by the bytes that follow, so both calls belong before the
 * next feed().
 */
#include "sign/frame_reader.h"

#include <algorithm>

namespace gm::sign {

void FrameReader::begin() {
    filled_ = 0;
    expected_ = 1;
    tooLong_ = false;
    payload_.clear();
}

FrameReader::Event FrameReader::feed(std::uint8_t byte) {
    // Control bytes count only between blocks; inside a block the same values are plain data.
    if (filled_ == 0) {
        if (byte == wire::EOT) return Event::FrameEnd;
        if (byte == wire::STX) {
            begin();
            return Event::None;
        }
        if (byte != wire::SOH) return Event::NotFrame;
    }
    block_[filled_++] = byte;
    if (filled_ < wire::BLOCK_SIZE) return Event::None;
    filled_ = 0;
    return Event::Block;
}

FrameReader::Verdict FrameReader::verdict() const {
    // The sum covers all but the last two bytes and is compared low byte first: 0x1234 arrives as
    // 0x34, 0x12.
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < wire::BLOCK_SIZE - 2; ++i)
        sum = static_cast<std::uint16_t>(sum + block_[i]);
    bool sound = block_[0] == wire::SOH &&
                 block_[2] == static_cast<std::uint8_t>(0xFF - block_[1]) &&
                 block_[131] == (sum & 0xFF) && block_[132] == (sum >> 8);
    if (!sound) return Verdict::Bad;
    if (block_[1] == static_cast<std::uint8_t>(expected_)) return Verdict::Good;
    // The block accepted last has come again, with the same number and data. It is told apart from
    // a bad one and must not be accepted twice, or its data would stand in the payload twice.
    if (expected_ > 1 && block_[1] == static_cast<std::uint8_t>(expected_ - 1) &&
        payload_.size() >= wire::BLOCK_PAYLOAD &&
        std::equal(block_.begin() + 3, block_.begin() + 131, payload_.end() - wire::BLOCK_PAYLOAD))
        return Verdict::Repeat;
    return Verdict::Bad;
}

void FrameReader::accept() {
    ++expected_;
    // Block numbers are one byte: past 255 they wrap, and a frame that long is refused at its end.
    if (static_cast<std::size_t>(expected_ - 1) > wire::MAX_BLOCKS) {
        tooLong_ = true;
        return;
    }
    payload_.insert(payload_.end(), block_.begin() + 3, block_.begin() + 131);
}

}  // namespace gm::sign
