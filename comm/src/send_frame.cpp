// Sending a built load frame: block by block, each answered; NAKed blocks resent.

#include "comm/protocol.h"
#include "comm_texts/comm_texts.h"
#include "console/console.h"
#include "platform/pc.h"

namespace gm::comm {

BlockVerdict FrameRetries::afterReply(std::optional<LinkFault> fault) {
    if (!fault) return BlockVerdict::Next;
    if (faultEndsFrame(*fault)) return BlockVerdict::Fail;
    // The count is raised before the test, so the NAK that reaches MAX_NAKS fails the frame
    // instead of earning another resend. An accepted block does not reset it: the limit covers the
    // whole frame.
    return ++naks >= MAX_NAKS ? BlockVerdict::Fail : BlockVerdict::Resend;
}

namespace {

// " Block <nn>" at the cursor, the cursor put back.
void showBlockCounter(std::size_t remaining) {
    std::uint8_t page = console::console.displayPage;
    bios::CursorPos at = bios::cursorPosition(page);
    console::printText(data::BLOCK_COUNTER_OPEN);
    // Tens, then units: 92 blocks remaining print as '9' and '2'.
    console::printChar(static_cast<std::uint8_t>('0' + remaining / 10 % 10));
    console::printChar(static_cast<std::uint8_t>('0' + remaining % 10));
    console::printText(data::BLOCK_COUNTER_CLOSE);
    bios::setCursorPosition(at.row, at.column, page);
}

void sendBlock(const FrameBlock& block) {
    for (std::uint8_t b : block) sendByte(b);
}

}  // namespace

bool sendFrame(const LoadFrame& frame) {
    if (frame.overflow || frame.closedBlocks == 0) return false;
    FrameRetries retries;
    std::span<const FrameBlock> blocks = frame.ready();
    bool stxSent = false;
    std::size_t i = 0;
    showBlockCounter(blocks.size());
    while (i < blocks.size()) {
        // STX goes out once, ahead of the first block; a resend repeats only the block itself.
        if (!stxSent) {
            sendByte(STX);
            stxSent = true;
        }
        sendBlock(blocks[i]);
        // Cleared before the reply is read, so that a fault left by an earlier block is not taken
        // for this one's. A failed reply with no recorded fault counts as a NAK.
        clearLinkFault();
        std::optional<LinkFault> fault;
        if (!readReply()) fault = lastLinkFault().value_or(LinkFault::Nak);
        switch (retries.afterReply(fault)) {
            case BlockVerdict::Fail:
                for (int beep = 0; beep < 4; ++beep) console::beepAndFlush();
                return false;
            case BlockVerdict::Resend:
                for (int beep = 0; beep < 4; ++beep) console::beepAndFlush();
                break;
            case BlockVerdict::Next: ++i; break;
        }
        // After a resend i is unchanged, so the same count is shown again; after the last block
        // nothing is drawn.
        if (i < blocks.size()) showBlockCounter(blocks.size() - i);
    }
    sendByte(EOT);
    return true;
}

}  // namespace gm::comm
