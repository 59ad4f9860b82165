/*
 * Edits a field by reading and writing whole columns, in place except for the inverted copy.
 * Lengths are first cut to the field's width, and the sideways loops run so that a column is read
 * before it is overwritten.
 */
#include "graphic_fields/field_operations.h"

#include <algorithm>

namespace gm::graphics {

void shiftField(WorkField& field, FieldShift shift, int length, int height) {
    const DotColumn mask = heightMask(height);
    length = std::clamp(length, 0, WORK_COLUMNS);
    switch (shift) {
        case FieldShift::Left:
            for (int x = 0; x < length; ++x)
                setColumn(field, x, x + 1 < length ? columnAt(field, x + 1) : 0);
            break;
        case FieldShift::Right:
            // At x = 0 the read of column -1 gives the dark column that enters.
            for (int x = length - 1; x >= 0; --x) setColumn(field, x, columnAt(field, x - 1));
            break;
        case FieldShift::Up:
            // Masked before the shift, or a dot just below the graphic would move into it: at
            // height 7, 0x80 would become 0x40.
            for (int x = 0; x < length; ++x) setColumn(field, x, (columnAt(field, x) & mask) >> 1);
            break;
        case FieldShift::Down:
            // Masked after the shift, so the bottom dot falls out: 0x40 becomes 0x80, which 0x7F
            // drops.
            for (int x = 0; x < length; ++x) setColumn(field, x, columnAt(field, x) << 1 & mask);
            break;
    }
}

void insertColumn(WorkField& field, int column, int width) {
    width = std::clamp(width, 0, WORK_COLUMNS);
    if (column < 0 || column >= width) return;
    for (int x = width - 1; x > column; --x) setColumn(field, x, columnAt(field, x - 1));
    setColumn(field, column, 0);
}

void deleteColumn(WorkField& field, int column, int width) {
    width = std::clamp(width, 0, WORK_COLUMNS);
    if (column < 0 || column >= width) return;
    for (int x = column; x < width - 1; ++x) setColumn(field, x, columnAt(field, x + 1));
    setColumn(field, width - 1, 0);
}

WorkField invertedField(const WorkField& field, int length, int height) {
    const DotColumn mask = heightMask(height);
    WorkField out{};
    for (int x = 0; x < std::min(length, WORK_COLUMNS); ++x)
        setColumn(out, x, ~columnAt(field, x) & mask);
    return out;
}

}  // namespace gm::graphics
