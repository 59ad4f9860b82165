#pragma once
// The preview of what becomes the graphic: 40 columns x height rows of cells, and its writing
// into one frame of the graphic.

#include <array>

#include "camera/camera_image.h"
#include "camera/capture_settings.h"
#include "graphics/work_area.h"

namespace gm::camera {

inline constexpr int GRID_COLUMNS = 40;
inline constexpr int GRID_MOST_ROWS = 24;

struct PreviewGrid {
    int height = 7;  // rows: the graphic's height, 7, 16 or 24
    std::array<std::array<bool, GRID_COLUMNS>, GRID_MOST_ROWS> cells{};
    bool on(int row, int column) const {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
};

// Cell (i, j) looks at image dot windowColumn + j of lines 2 x (windowRow + i) and the one below:
// n of the two lit (2 - n with invertDots); on when n >= level. The window must lie within the
// image (windowRow <= 32 - height).
PreviewGrid buildPreviewGrid(const CameraImage& image, const CaptureSettings& settings, int height);

// The frame the capture writes into: one field of the graphic, three 128-column lines (bit 0 the
// top dot), with the graphic's height (7, 16, 24) and width in columns (1-128).
struct CaptureFrame {
    graphics::WorkField& field;
    int height;
    int width;
};

// One band of 8 rows a frame line (one for height 7, two for 16, three for 24): 40 column bytes
// from column 0, bit k the cell of row 8 x band + k (height 7: bit 7 dark). Columns at or beyond
// the width are left alone.
void writeGridIntoFrame(const PreviewGrid& grid, const CaptureFrame& frame);

}  // namespace gm::camera
