/*
 * Decides which graphic shapes are allowed and how many stream bytes they take. The height fixes
 * the bytes per column; together with the length this caps the fields so that the stream fits in
 * MAX_GRAPHIC_DATA.
 */
#include "graphics/graphic_limits.h"

#include <algorithm>

namespace gm::graphics {

bool validHeight(int height) {
    return height == 7 || height == 16 || height == 24;
}

int bytesPerColumn(int height) {
    // 7 gives 8 / 8 = 1, 16 gives 17 / 8 = 2 and 24 gives 25 / 8 = 3.
    return validHeight(height) ? (height + 1) / 8 : 0;
}

std::size_t streamLength(const GraphicShape& s) {
    if (s.fields <= 0 || s.length <= 0) return 0;
    return static_cast<std::size_t>(s.fields) * static_cast<std::size_t>(s.length) *
           static_cast<std::size_t>(bytesPerColumn(s.height));
}

int maximumFields(int length, int height) {
    if (!validHeight(height) || length < 1 || length > MAX_GRAPHIC_LENGTH) return 0;
    const int perField = length * bytesPerColumn(height);
    // The checks above make perField at least 1, so this never divides by zero.
    return std::min(MAX_GRAPHIC_FIELDS, static_cast<int>(MAX_GRAPHIC_DATA) / perField);
}

ShapeFault checkShape(const GraphicShape& s) {
    // Height and length go first: maximumFields returns 0 for a bad one, which would be reported
    // as Fields.
    if (!validHeight(s.height)) return ShapeFault::Height;
    if (s.length < 1 || s.length > MAX_GRAPHIC_LENGTH) return ShapeFault::Length;
    if (s.fields < 1 || s.fields > maximumFields(s.length, s.height)) return ShapeFault::Fields;
    return ShapeFault::None;
}

}  // namespace gm::graphics
