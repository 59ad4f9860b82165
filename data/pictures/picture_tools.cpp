/*
 * Draws on and transforms dot grids held as one byte per column, where bit r is row r and bit 0
 * the top row. Stamping, erasing and pasting share one clipped walk over a sprite, while lines,
 * rings, spokes and shears end in light(), which drops dots outside the frame. Drawing functions
 * change the frame they are given; the transforms leave their input alone and return new grids.
 * Nothing is kept between calls.
 */
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "picture_art.h"

namespace gm::data {

DotGrid blankFrame(int width, int height) {
    return DotGrid{width, height, std::vector<uint8_t>(static_cast<size_t>(width), 0)};
}

namespace {

// Calls change for each sprite dot that lands inside the frame, lit or not, with the frame's
// column, the row's bit and the sprite dot's state. Skipping the rest keeps the index and the
// shift in range.
template <typename Change>
void overlay(DotGrid& frame, const DotGrid& sprite, int x, int y, Change change) {
    for (int c = 0; c < sprite.width; ++c) {
        const int at = x + c;
        if (at < 0 || at >= frame.width) continue;
        for (int r = 0; r < sprite.height; ++r) {
            const int row = y + r;
            if (row < 0 || row >= frame.height) continue;
            change(frame.columns[static_cast<size_t>(at)], static_cast<uint8_t>(1u << row),
                   sprite.lit(c, r));
        }
    }
}

}  // namespace

void stamp(DotGrid& frame, const DotGrid& sprite, int x, int y) {
    overlay(frame, sprite, x, y, [](uint8_t& column, uint8_t bit, bool lit) {
        if (lit) column = static_cast<uint8_t>(column | bit);
    });
}

void erase(DotGrid& frame, const DotGrid& sprite, int x, int y) {
    overlay(frame, sprite, x, y, [](uint8_t& column, uint8_t bit, bool lit) {
        if (lit) column = static_cast<uint8_t>(column & ~bit);
    });
}

void clearArea(DotGrid& frame, int x, int y, int width, int height) {
    for (int c = x; c < x + width; ++c) {
        for (int r = y; r < y + height; ++r) darken(frame, c, r);
    }
}

// Unlike stamp, it also acts on unlit sprite dots, so a sprite's dark parts cover what was behind
// them.
void paste(DotGrid& frame, const DotGrid& sprite, int x, int y) {
    overlay(frame, sprite, x, y, [](uint8_t& column, uint8_t bit, bool lit) {
        column = static_cast<uint8_t>(lit ? column | bit : column & ~bit);
    });
}

DotGrid mirrored(const DotGrid& grid) {
    DotGrid out = grid;
    for (int c = 0; c < grid.width; ++c) {
        out.columns[static_cast<size_t>(c)] = grid.columns[static_cast<size_t>(grid.width - 1 - c)];
    }
    return out;
}

DotGrid upsideDown(const DotGrid& grid) {
    DotGrid out = blankFrame(grid.width, grid.height);
    for (int c = 0; c < grid.width; ++c) {
        for (int r = 0; r < grid.height; ++r) {
            if (grid.lit(c, r)) {
                auto& column = out.columns[static_cast<size_t>(c)];
                // In a seven-row grid, row 0 moves to bit 6 and row 3 stays put.
                column = static_cast<uint8_t>(column | 1u << (grid.height - 1 - r));
            }
        }
    }
    return out;
}

DotGrid rolled(const DotGrid& grid, int dx) {
    DotGrid out = grid;
    const int w = grid.width;
    for (int c = 0; c < w; ++c) {
        // The remainder of a negative number is negative in C++, hence the added w and second
        // remainder: c = 0, dx = -1, w = 5 gives -1, then 4.
        out.columns[static_cast<size_t>(((c + dx) % w + w) % w)] =
            grid.columns[static_cast<size_t>(c)];
    }
    return out;
}

DotGrid cropped(const DotGrid& grid, int from, int width) {
    DotGrid out = blankFrame(width, grid.height);
    // Shifting left by from brings that column to 0. Columns asked for beyond the source stay
    // dark.
    stamp(out, grid, -from, 0);
    return out;
}

void light(DotGrid& frame, int x, int y) {
    if (x < 0 || x >= frame.width || y < 0 || y >= frame.height) return;
    auto& column = frame.columns[static_cast<size_t>(x)];
    column = static_cast<uint8_t>(column | 1u << y);
}

void darken(DotGrid& frame, int x, int y) {
    if (x < 0 || x >= frame.width || y < 0 || y >= frame.height) return;
    auto& column = frame.columns[static_cast<size_t>(x)];
    column = static_cast<uint8_t>(column & ~(1u << y));
}

// Bresenham's integer line, where error tracks the drift from the true slope. From (0,0) to (3,1)
// it starts at 2 and lights (0,0), (1,0), (2,1) and (3,1). Ends may lie outside the frame, as each
// dot is clipped on its own.
void line(DotGrid& frame, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        light(frame, x0, y0);
        if (x0 == x1 && y0 == y1) break;
        // Taken once so that both tests see the same error; when both pass, the step is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void ring(DotGrid& frame, double cx, double cy, double radius) {
    for (int x = 0; x < frame.width; ++x) {
        for (int y = 0; y < frame.height; ++y) {
            // Lights dots less than half a dot from the circle. For radius 3 about (3,3), (1,1) is
            // 2.83 away and lit, while (1,0) at 3.61 is not.
            if (std::abs(std::hypot(x - cx, y - cy) - radius) < 0.5) light(frame, x, y);
        }
    }
}

void spokes(DotGrid& frame, double cx, double cy, double radius, int count, double angle) {
    const double step = 2 * 3.14159265358979323846 / count;
    for (int s = 0; s < count; ++s) {
        const double a = angle + s * step;
        // Only the rounded ends go to line(). With four spokes and angle 0 they point right, down,
        // left and up.
        line(frame, static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)),
             static_cast<int>(std::lround(cx + radius * std::cos(a))),
             static_cast<int>(std::lround(cy + radius * std::sin(a))));
    }
}

DotGrid sheared(const DotGrid& grid, double shiftPerRow, int pivotRow) {
    DotGrid out = blankFrame(grid.width, grid.height);
    for (int r = 0; r < grid.height; ++r) {
        // Halves round away from zero: at 0.5 per row about row 6, row 5 moves by -1 and row 0 by
        // -3. Dots pushed past the edge are lost.
        const int shift = static_cast<int>(std::lround(shiftPerRow * (r - pivotRow)));
        for (int c = 0; c < grid.width; ++c) {
            if (grid.lit(c, r)) light(out, c + shift, r);
        }
    }
    return out;
}

std::vector<DotGrid> thereAndBack(const std::vector<DotGrid>& frames) {
    std::vector<DotGrid> out = frames;
    // The test sees i before it is decremented, so four frames add 2 and 1, leaving out both ends
    // to avoid showing them twice running when looped. Two frames come back unchanged.
    for (size_t i = frames.size() - 1; i-- > 1;) out.push_back(frames[i]);
    return out;
}

std::vector<DotGrid> cycled(const std::vector<DotGrid>& frames, size_t count) {
    // Without this the remainder below would divide by zero. Three frames cycled to five give 0 1
    // 2 0 1.
    if (frames.empty()) throw std::logic_error("no frames to cycle");
    std::vector<DotGrid> out;
    for (size_t i = 0; i < count; ++i) out.push_back(frames[i % frames.size()]);
    return out;
}

}  // namespace gm::data
