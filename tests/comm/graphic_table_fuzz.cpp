// A "GI" reply from outside, any bytes: the table parses; "<" first leaves it empty; a line read
// changes only its own graphic.

#include <cstddef>
#include <cstdint>
#include <string>

#include "comm/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::comm;
    std::string text(reinterpret_cast<const char*>(data), size);
    GraphicStamps stamps = parseGraphicTable(text);
    if (parseGraphicTable("<\r" + text) != GraphicStamps{}) __builtin_trap();
    if (size < 13 && stamps != GraphicStamps{}) __builtin_trap();
    // A well-formed line put in front changes its own graphic only, and a later line may rewrite
    // it.
    GraphicStamps withLine = parseGraphicTable("150 1A2B 3C4D\r" + text);
    for (std::size_t i = 0; i < stamps.size(); ++i)
        if (i != 49 && withLine[i] != stamps[i]) __builtin_trap();
    if (withLine[49] != GraphicStamp{0x1A, 0x2B, 0x3C, 0x4D} && withLine[49] != stamps[49])
        __builtin_trap();
    return 0;
}
