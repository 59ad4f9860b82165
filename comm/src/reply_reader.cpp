// A sign's reply, byte by byte: through ACK or NAK, or a text through BEL and the next CR.

#include "comm/protocol.h"

namespace gm::comm {

void ReplyReader::reset() {
    reply_ = SignReply{};
    afterBel_ = complete_ = false;
}

bool ReplyReader::feed(std::uint8_t byte) {
    if (complete_) reset();
    bool kept = reply_.bytes.size() < REPLY_AREA_SIZE;
    if (kept)
        reply_.bytes.push_back(static_cast<char>(byte));
    else
        reply_.cut = true;
    if (afterBel_) {
        if (byte != CR) return false;
        reply_.end = ReplyEnd::Text;
        return complete_ = true;
    }
    if (byte == ACK || byte == NAK || byte == BEL) {
        reply_.textLength = kept ? reply_.bytes.size() - 1 : reply_.bytes.size();
        if (byte == BEL) {
            afterBel_ = true;
            return false;
        }
        reply_.end = byte == ACK ? ReplyEnd::Ack : ReplyEnd::Nak;
        return complete_ = true;
    }
    return false;
}

}  // namespace gm::comm
