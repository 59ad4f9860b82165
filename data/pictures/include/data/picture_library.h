#pragma once
// The built-in pictures (PictureLibrary), numbers 1-100, as one read-only byte block.
//
// Bytes 0-199 hold 100 little-endian 16-bit offsets from the start of the library, picture 1
// first. A picture record is: the number of frames minus 1 (0 for a still picture); the width
// W in columns, 16-bit little-endian; the animation speed (2, 3 or 4, 0 for a still); then
// frames x W column bytes, frame 1 first, each frame's columns left to right, bit 0 the top
// dot. Pictures are 7 dots high; the anchor (82) also uses the eighth row.

#include <cstdint>
#include <span>
#include <string_view>

namespace gm::data {

inline constexpr int PICTURE_COUNT = 100;

// The whole library, built once on first use; valid for the rest of the program.
std::span<const uint8_t> pictureLibraryBytes();

// One record of the library read back.
struct PictureView {
    int frames = 0;
    int width = 0;
    int speed = 0;
    std::span<const uint8_t> columns;  // frames x width column bytes

    std::span<const uint8_t> frame(int index) const {
        return columns.subspan(static_cast<size_t>(index) * static_cast<size_t>(width),
                               static_cast<size_t>(width));
    }
};

// The record of picture 1-100; throws std::out_of_range for any other number.
PictureView pictureView(int number);

// The picture's name as the picture table of contents shows it.
std::string_view pictureName(int number);

}  // namespace gm::data
