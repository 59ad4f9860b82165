#pragma once
// The card's image: 64 lines of 16 bytes, 128 dots a line, the most significant bit of each byte
// the leftmost dot, a set bit lit.

#include <array>
#include <cstdint>

namespace gm::camera {

inline constexpr int IMAGE_DOTS = 128;
inline constexpr int IMAGE_LINES = 64;
inline constexpr int IMAGE_LINE_BYTES = IMAGE_DOTS / 8;

using CameraImage = std::array<std::uint8_t, IMAGE_LINE_BYTES * IMAGE_LINES>;  // 1,024 bytes

inline bool dotLit(const CameraImage& image, int dot, int line) {
    return (image[static_cast<std::size_t>(line * IMAGE_LINE_BYTES + dot / 8)] >> (7 - dot % 8)) &
           1;
}

}  // namespace gm::camera
