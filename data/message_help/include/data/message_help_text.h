#pragma once
// The MESSAGE HELP page: its lines by screen row and starting column, and the console text they
// make, printed on a cleared text screen from row 0, column 0.

#include <cstdint>
#include <span>
#include <string_view>

namespace gm::data {

struct HelpLine {
    std::uint8_t row, column;
    std::string_view text;
};

// In row order, rows 0-23; built once on first use (the keys of single codes from the code table).
std::span<const HelpLine> messageHelpLines();

// The lines joined into one console text (without the closing "$"): blanks up to each line's
// column, CR LF between rows, nothing after the last line (so nothing scrolls).
std::string_view messageHelpText();

}  // namespace gm::data
