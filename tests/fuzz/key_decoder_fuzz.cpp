// The terminal's key decoder, byte at a time, on any input: 0xFF (never part of UTF-8) stands for
// a pause in the input. Besides not crashing: a pause settles whatever is held, no key is code 0,
// and a printable ASCII byte typed while nothing is held is that one character's key.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tty/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<gm::platform::KeyStroke> keys;
    gm::tty::KeyDecoder decoder([&](gm::platform::KeyStroke k) { keys.push_back(k); });
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b == 0xFF) {
            decoder.timeout();
            if (decoder.waiting()) std::abort();
            continue;
        }
        const bool held = decoder.waiting();
        const std::size_t before = keys.size();
        decoder.feed(b);
        if (!held && b >= 0x21 && b <= 0x7E &&
            (keys.size() != before + 1 || (keys.back().code & 0xFF) != b))
            std::abort();
    }
    decoder.timeout();
    if (decoder.waiting() || keys.size() > size + 1) std::abort();
    for (const gm::platform::KeyStroke& k : keys)
        if (k.code == 0) std::abort();
    return 0;
}
