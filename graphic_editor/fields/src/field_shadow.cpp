#include <algorithm>
#include <array>

#include "graphic_fields/field_operations.h"

namespace gm::graphics {

namespace {

using Columns = std::array<DotColumn, WORK_COLUMNS>;

// Each column ORed with itself one row up and one row down, and with both neighbour columns.
Columns spread(const Columns& c, int length, DotColumn mask) {
    Columns out{};
    for (int x = 0; x < length; ++x) {
        DotColumn dots = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            const int from = x + dx;
            if (from < 0 || from >= length) continue;
            dots |= c[from] | c[from] << 1 | c[from] >> 1;
        }
        out[x] = dots & mask;
    }
    return out;
}

void shadowTall(WorkField& field, int length, DotColumn mask) {
    Columns copy{}, shade{};
    for (int x = 0; x < length; ++x) copy[x] = columnAt(field, x) & mask;
    for (int pass = 0; pass < 3; ++pass) {
        const Columns s = spread(copy, length, mask);
        for (int x = 0; x < length; ++x) shade[x] |= s[x];
        if (pass == 2) break;
        for (int x = length - 1; x >= 0; --x) copy[x] = x > 0 ? copy[x - 1] << 1 & mask : 0;
    }
    for (int x = 0; x < length; ++x) {
        shade[x] |= (x % 2 == 0 ? 0xAAAAAAu : 0x555555u) & mask;
        setColumn(field, x, columnAt(field, x) | (~shade[x] & mask));
    }
}

// The hatch of a 7-high margin, counted outwards from the drawing: one dark column, 41h, 22h,
// 55h, then 2Ah and 55h by turns.
std::uint8_t marginColumn(int distance) {
    switch (distance) {
        case 0: return 0x00;
        case 1: return 0x41;
        case 2: return 0x22;
        case 3: return 0x55;
        default: return distance % 2 == 0 ? 0x2A : 0x55;
    }
}

void shadowMargins(WorkField& field, int length) {
    int first = -1, last = -1;
    for (int x = 0; x < length; ++x) {
        if ((columnAt(field, x) & 0x7F) == 0) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0) return;
    // A side is filled only when its two outermost columns are both dark.
    if (first >= 2)
        for (int x = first - 1; x >= 0; --x) setColumn(field, x, marginColumn(first - 1 - x));
    if (last <= length - 3)
        for (int x = last + 1; x < length; ++x) setColumn(field, x, marginColumn(x - last - 1));
}

}  // namespace

void shadowField(WorkField& field, int length, int height) {
    length = std::clamp(length, 0, WORK_COLUMNS);
    if (height == 7)
        shadowMargins(field, length);
    else if (height == 16 || height == 24)
        shadowTall(field, length, heightMask(height));
}

}  // namespace gm::graphics
