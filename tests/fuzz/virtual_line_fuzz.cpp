// The whole virtual line, modem and signs, driven by the input. Its first byte sets the faults and,
// when odd, sends a SYN first (a cabled sign); then a byte 0xFF followed by n lets n tenths of a
// second pass (DTR dropped while n is odd), any other byte is sent to the line.
// Properties: the line never asks to be woken in the past, and it always goes quiet.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "sign/virtual_line.h"

using namespace gm::sign;
using gm::platform::Nanos;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

struct Scratch {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("gm-fuzz-virtual-line-" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Takes what the line has until `until`, as the UART would; false when it never settles.
bool drain(gm::platform::LinkBackend& line, Nanos& now, Nanos until) {
    for (int steps = 0; steps < 100'000; ++steps) {
        line.advance(now);
        while (line.receive()) {
        }
        auto next = line.nextEvent();
        if (!next || *next > until) {
            now = until;
            return true;
        }
        now = std::max(now + Nanos{1}, *next);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    VirtualLineSettings settings;
    settings.signsFolder = scratch.folder;
    settings.stationSeconds = [] { return std::int64_t{1'798'108'200}; };
    const std::uint8_t mode = size > 0 ? data[0] : 0;
    settings.dropAfterBytes = (mode & 0x06) == 0x06 ? 40 : 0;
    settings.noiseBeforeReplies = (mode >> 3) % 3;
    settings.nakEveryNthBlock = (mode >> 5) % 3;
    VirtualSignNetwork network(settings);
    auto line = makeVirtualLine(network, 1);
    line->configure(gm::platform::LineSettings{2400, 8, 2, 'N'});
    Nanos now{0};
    line->setControlLines(true, true);
    const Nanos charTime{11'000'000'000LL / 2400};
    if (mode & 1) line->send(0x16);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF && i + 1 < size) {
            int n = data[++i];
            line->advance(now);
            line->setControlLines(n % 2 == 0, true);
            check(drain(*line, now, now + Nanos{100'000'000LL * n}));
            continue;
        }
        check(drain(*line, now, now));
        line->send(data[i]);
        now += charTime;
    }
    check(drain(*line, now, now + Nanos{600'000'000'000LL}));
    auto next = line->nextEvent();
    check(!next || *next >= now);
    return 0;
}
