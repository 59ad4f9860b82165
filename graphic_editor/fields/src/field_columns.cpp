/*
 * Packs the three line bytes of a column into one word and back, so that a whole column can be
 * shifted and masked at once. Columns outside the field read as dark and writes to them do
 * nothing, so callers may step one column past an edge. The dot functions go through the column
 * functions and rely on that check.
 */
#include "graphic_fields/field_columns.h"

namespace gm::graphics {

DotColumn heightMask(int height) {
    switch (height) {
        case 7: return 0x7F;
        case 16: return 0xFFFF;
        case 24: return 0xFFFFFF;
        default: return 0;
    }
}

DotColumn columnAt(const WorkField& field, int column) {
    if (column < 0 || column >= WORK_COLUMNS) return 0;
    return DotColumn{field[0][column]} | DotColumn{field[1][column]} << 8 |
           DotColumn{field[2][column]} << 16;
}

void setColumn(WorkField& field, int column, DotColumn dots) {
    if (column < 0 || column >= WORK_COLUMNS) return;
    for (int line = 0; line < WORK_LINES; ++line)
        field[line][column] = static_cast<std::uint8_t>(dots >> (8 * line));
}

bool dotAt(const WorkField& field, int row, int column) {
    if (row < 0 || row >= 8 * WORK_LINES) return false;
    return (columnAt(field, column) >> row & 1) != 0;
}

void setDot(WorkField& field, int row, int column, bool lit) {
    // Must come before the shift below, which is undefined for a negative row.
    if (row < 0 || row >= 8 * WORK_LINES) return;
    const DotColumn bit = DotColumn{1} << row;
    const DotColumn dots = columnAt(field, column);
    setColumn(field, column, lit ? dots | bit : dots & ~bit);
}

}  // namespace gm::graphics
