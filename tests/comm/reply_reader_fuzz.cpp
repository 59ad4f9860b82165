// A sign's reply from outside, any bytes: the reader keeps to its area and its ends are its rules.

#include <cstddef>
#include <cstdint>

#include "comm/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::comm;
    ReplyReader reader;
    bool afterBel = false;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t b = data[i];
        // The seeds' stand-ins for the control bytes.
        if (b == '~') b = BEL;
        if (b == '^') b = ACK;
        if (b == '!') b = NAK;
        bool complete = reader.feed(b);
        const SignReply& r = reader.reply();
        if (r.bytes.size() > REPLY_AREA_SIZE || r.textLength > r.bytes.size()) __builtin_trap();
        bool expected = afterBel ? b == CR : (b == ACK || b == NAK);
        if (complete != expected) __builtin_trap();
        if (complete && r.end == ReplyEnd::Text && !r.cut &&
            r.bytes.back() != static_cast<char>(CR))
            __builtin_trap();
        if (complete) {
            afterBel = false;
        } else if (b == BEL) {
            afterBel = true;
        }
    }
    return 0;
}
