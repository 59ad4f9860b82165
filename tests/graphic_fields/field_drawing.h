#pragma once
// Fields drawn as text for the tests: one string a dot row from the top, '#' lit, '.' dark.

#include <string>
#include <vector>

#include "graphic_fields/field_columns.h"

namespace gm::graphics::testing {

using Drawing = std::vector<std::string>;

inline WorkField fieldOf(const Drawing& rows) {
    WorkField f{};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') setDot(f, static_cast<int>(r), static_cast<int>(c), true);
    return f;
}

// Rows 0..rows-1 over columns 0..columns-1.
inline Drawing drawingOf(const WorkField& f, int rows, int columns) {
    Drawing out;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) line += dotAt(f, r, c) ? '#' : '.';
        out.push_back(line);
    }
    return out;
}

// Every dot outside rows 0..rows-1 or columns 0..columns-1 is dark.
inline bool darkOutside(const WorkField& f, int rows, int columns) {
    for (int c = 0; c < WORK_COLUMNS; ++c)
        for (int r = 0; r < 24; ++r)
            if ((r >= rows || c >= columns) && dotAt(f, r, c)) return false;
    return true;
}

}  // namespace gm::graphics::testing
