// Any bytes either way, any DTR changes: the trace decoder keeps every byte, in order, in its
// lines of that direction, and never crashes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "trace/trace_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::trace;
    PortDecoder d(0x2F8);
    std::string tx, rx, seenTx, seenRx;
    gm::platform::Nanos t{0};
    auto collect = [&] {
        for (const TraceLine& l : d.take()) {
            std::string bytes(l.bytes.begin(), l.bytes.end());
            if (l.direction == "TX") seenTx += bytes;
            if (l.direction == "RX") seenRx += bytes;
        }
    };
    // Each input byte pair: a selector (direction, or a line event) and a byte.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        t += gm::platform::Nanos{1000};
        std::uint8_t b = data[i + 1];
        switch (data[i] % 8) {
            case 0:
            case 1:
            case 2: d.transmit(b, t), tx.push_back(static_cast<char>(b)); break;
            case 3:
            case 4:
            case 5: d.receive(b, t), rx.push_back(static_cast<char>(b)); break;
            case 6: d.controlLines(b & 1, b & 2, t); break;
            default: d.overrun(t); break;
        }
        collect();
    }
    d.finish();
    collect();
    if (seenTx != tx || seenRx != rx) __builtin_trap();
    return 0;
}
