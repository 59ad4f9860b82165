// A logo file from outside, any bytes: the start-up shows the bytes after its 7-byte header as
// the picture, up to the screen's 16 KB, and black where the file ends sooner.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/logo.h"
#include "console/program_state.h"
#include "test_support/virtual_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm;
    using config::kLogoHeaderSize;
    using config::kLogoImageSize;
    resetProgramState();
    test::VirtualStation station;
    station.writeFile("LOGO.PIC", std::string_view(reinterpret_cast<const char*>(data), size));
    station.run([] {
        bios::setVideoMode(4);
        for (std::size_t i = 0; i < kLogoImageSize; ++i) bios::pokeVideo(i, 0xA5);
        config::showLogo();
    });
    if (station.video().mode() != 4) __builtin_trap();
    for (std::size_t i = 0; i < kLogoImageSize; ++i) {
        const std::size_t at = kLogoHeaderSize + i;
        const std::uint8_t want = at < size ? data[at] : 0;
        if (station.video().peek(i) != want) __builtin_trap();
    }
    return 0;
}
