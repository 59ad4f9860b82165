#pragma once
// The size of a user graphic and the limits it lives within: at most 50 fields, 128 columns and
// 3,000 data bytes; 7, 16 or 24 dots high, one byte a column for every 8-dot sign line used.

#include <cstddef>
#include <cstdint>

namespace gm::graphics {

inline constexpr int MAX_GRAPHIC_FIELDS = 50;
inline constexpr int MAX_GRAPHIC_LENGTH = 128;
inline constexpr std::size_t MAX_GRAPHIC_DATA = 3000;

struct GraphicShape {
    int fields = 1;
    int length = 1;
    int height = 7;  // dots: 7, 16 or 24
    bool operator==(const GraphicShape&) const = default;
};

bool validHeight(int height);
// Sign lines a column takes: 1 for 7 dots, 2 for 16, 3 for 24; 0 for any other height.
int bytesPerColumn(int height);
// F x L x (H + 1) / 8: the bytes of the data stream that follows the header.
std::size_t streamLength(const GraphicShape& shape);
// min(50, 3000 div (L x (H + 1) / 8)): the most fields a graphic of this length and height may
// have. 0 when the length or height is outside the limits.
int maximumFields(int length, int height);

enum class ShapeFault { None, Height, Length, Fields };
// Why a shape cannot be a user graphic (height, then length, then fields are checked).
ShapeFault checkShape(const GraphicShape& shape);
inline bool withinLimits(const GraphicShape& shape) {
    return checkShape(shape) == ShapeFault::None;
}

}  // namespace gm::graphics
