// The sign's user graphic table, from its reply to "GI": a stamp for each graphic it holds.

#include "comm/protocol.h"

namespace gm::comm {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // A character that is no hex digit counts as 0, so a garbled line still yields a stamp.
    return 0;
}

std::uint8_t hexPair(std::string_view line, std::size_t at) {
    return static_cast<std::uint8_t>(hexDigit(line[at]) << 4 | hexDigit(line[at + 1]));
}

}  // namespace

// Each line has three digits, then four hex digits from position 4 and four more from position 9;
// positions 3 and 8 are not examined. "101 1C6F 6000" stores 1Ch, 6Fh, 60h, 00h in slot 0.
// Graphics not listed keep an all-zero stamp.
GraphicStamps parseGraphicTable(std::string_view text) {
    GraphicStamps stamps{};
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(static_cast<char>(CR), at);
        std::string_view line =
            text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line[0] == '<') break;
        if (line.size() < 3) {
            if (end == std::string_view::npos) break;
            continue;
        }
        int number = 0;
        for (int i = 0; i < 3; ++i)
            number = number * 10 + (line[static_cast<std::size_t>(i)] & 0x0F);
        // Number 000 ends the table, as does a line starting with '<'; a number out of range or a
        // line under 13 characters is only skipped.
        if (number == 0) break;
        if (number < 101 || number > 200 || line.size() < 13) continue;
        stamps[static_cast<std::size_t>(number - 101)] = {hexPair(line, 4), hexPair(line, 6),
                                                          hexPair(line, 9), hexPair(line, 11)};
    }
    return stamps;
}

}  // namespace gm::comm
