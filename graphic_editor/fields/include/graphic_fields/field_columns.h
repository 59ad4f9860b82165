#pragma once
// A field of the work area seen column by column: the three line bytes of a column as one dot
// column word (bits 0-7 line 1, 8-15 line 2, 16-23 line 3; bit 0 the top dot), and the dots a
// graphic of a given height may light (a 7-high graphic keeps its eighth row dark).

#include <cstdint>

#include "graphics/work_area.h"

namespace gm::graphics {

using DotColumn = std::uint32_t;

// Dot rows a graphic of height 7, 16 or 24 uses: 0x7F, 0xFFFF, 0xFFFFFF (0 for other heights).
DotColumn heightMask(int height);

// Column 0-127 of `field` (columns outside read as dark).
DotColumn columnAt(const WorkField& field, int column);
// Writes column 0-127 (others are ignored); bits above 23 are dropped.
void setColumn(WorkField& field, int column, DotColumn dots);

// Dot at row 0-23, column 0-127.
bool dotAt(const WorkField& field, int row, int column);
void setDot(WorkField& field, int row, int column, bool lit);

}  // namespace gm::graphics
