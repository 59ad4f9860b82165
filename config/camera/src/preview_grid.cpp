/*
 * Reduces a camera image to a grid of on/off cells, then packs that grid into a frame's bytes. A
 * cell sums two vertically adjacent image dots, and a byte holds eight rows of one column, the top
 * row in bit 0.
 */
#include "camera/preview_grid.h"

#include <algorithm>

namespace gm::camera {

PreviewGrid buildPreviewGrid(const CameraImage& image, const CaptureSettings& settings,
                             int height) {
    PreviewGrid grid;
    grid.height = height;
    for (int i = 0; i < height; ++i) {
        int line = 2 * (settings.windowRow + i);
        for (int j = 0; j < GRID_COLUMNS; ++j) {
            int dot = settings.windowColumn + j;
            int n = dotLit(image, dot, line) + dotLit(image, dot, line + 1);
            if (settings.invertDots) n = 2 - n;
            // Where dotLit gives 0 or 1, level 1 needs one dot of the pair and level 2 needs both.
            grid.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                n >= settings.level;
        }
    }
    return grid;
}

void writeGridIntoFrame(const PreviewGrid& grid, const CaptureFrame& frame) {
    int bands = (frame.height + 7) / 8;
    int columns = std::min(GRID_COLUMNS, frame.width);
    for (int band = 0; band < bands; ++band) {
        for (int j = 0; j < columns; ++j) {
            std::uint8_t byte = 0;
            for (int k = 0; k < 8; ++k) {
                int row = 8 * band + k;
                // Rows past the grid stay 0: with 28 rows there are 4 bands, and bits 4-7 of the
                // last are cleared.
                if (row < grid.height && grid.on(row, j))
                    byte = static_cast<std::uint8_t>(byte | (1 << k));
            }
            frame.field[static_cast<std::size_t>(band)][static_cast<std::size_t>(j)] = byte;
        }
    }
}

}  // namespace gm::camera
