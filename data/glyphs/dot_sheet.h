#pragma once
// Reading the artwork's drawings: dots as text, '#' lit and '.' dark.

#include <cstdint>
#include <string_view>
#include <vector>

namespace gm::data {

// A drawing turned into column bytes: one byte per dot column, left column first, bit 0 the
// top row, a set bit a lit dot.
struct DotGrid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> columns;

    bool lit(int column, int row) const {
        return column >= 0 && column < width && row >= 0 && row < height &&
               (columns[static_cast<size_t>(column)] >> row & 1) != 0;
    }
};

// Reads drawings laid out side by side. Each text row holds one row of every drawing of a
// band, the drawings separated by blanks; an empty line ends a band and the next band
// continues the sequence. All rows of a band must have the same number of drawings and each
// drawing the same width on every row. Drawings come out band by band, left to right.
// Throws std::invalid_argument naming the line for a ragged sheet, a stray character or a
// drawing taller than 8 rows.
std::vector<DotGrid> readDotSheet(std::string_view text);

// One drawing alone; throws std::invalid_argument unless the text holds exactly one.
DotGrid readDotDrawing(std::string_view text);

}  // namespace gm::data
