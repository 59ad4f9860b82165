// Building a load frame: 133-byte blocks filled strictly in order, each closed with its sum.

#include "comm/protocol.h"

namespace gm::comm {

namespace {

void openBlock(LoadFrame& frame) {
    FrameBlock& block = frame.blocks[frame.closedBlocks];
    block.fill(0);
    auto number = static_cast<std::uint8_t>(frame.closedBlocks + 1);
    block[0] = SOH;
    block[1] = number;
    block[2] = static_cast<std::uint8_t>(0xFF - number);
    frame.filled = 0;
    frame.open = true;
}

void closeBlock(LoadFrame& frame) {
    FrameBlock& block = frame.blocks[frame.closedBlocks];
    std::uint16_t sum = blockChecksum(block);
    block[131] = static_cast<std::uint8_t>(sum & 0xFF);
    block[132] = static_cast<std::uint8_t>(sum >> 8);
    ++frame.closedBlocks;
    frame.open = false;
}

}  // namespace

std::uint16_t blockChecksum(const FrameBlock& block) {
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < 3 + BLOCK_PAYLOAD; ++i)
        sum = static_cast<std::uint16_t>(sum + block[i]);
    return sum;
}

void startFrame(LoadFrame& frame) {
    frame.closedBlocks = 0;
    frame.overflow = false;
    openBlock(frame);
}

void putFrameByte(LoadFrame& frame, std::uint8_t byte) {
    if (!frame.open) {
        // The 92nd block was closed by its last byte: nothing more fits.
        frame.overflow = true;
        return;
    }
    frame.blocks[frame.closedBlocks][3 + frame.filled] = byte;
    if (++frame.filled < BLOCK_PAYLOAD) return;
    closeBlock(frame);
    if (frame.closedBlocks < MAX_BLOCKS) openBlock(frame);
}

void closeFrame(LoadFrame& frame) {
    if (frame.open) {
        closeBlock(frame);
        return;
    }
    // A frame whose last byte filled its block still gets one all-zero block, when it fits.
    if (frame.closedBlocks < MAX_BLOCKS) {
        openBlock(frame);
        closeBlock(frame);
    } else {
        frame.overflow = true;
    }
}

}  // namespace gm::comm
