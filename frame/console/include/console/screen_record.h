#pragma once
// Screens are data: lists of records (row, column, foreground, background, text) painted by
// paintScreen. A text byte 00h keeps the character already in the cell and gives it the record's
// colours. Lists live in data/.

#include <cstdint>
#include <span>
#include <string_view>

namespace gm::console {

struct ScreenRecord {
    std::uint8_t row;  // 0-24
    std::uint8_t column;
    std::uint8_t foreground;
    std::uint8_t background;
    std::string_view text;  // CP437 bytes, without the closing "$"
};

// A list of records; the end marker (row FFh) is the end of the span.
using ScreenRecordList = std::span<const ScreenRecord>;

}  // namespace gm::console
