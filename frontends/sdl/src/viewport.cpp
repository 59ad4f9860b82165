/*
 * Centres the 640x400 picture in a window and maps window points back through that rectangle to
 * 640x200 mouse coordinates.
 */
#include "sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace gm::sdl {

namespace {
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 400;
}  // namespace

Viewport letterbox(int width, int height) {
    // With the lower bounds of 1 below, this keeps both result sides non-zero, as toDriver divides
    // by them.
    width = std::max(width, 1);
    height = std::max(height, 1);
    int whole = std::min(width / kPictureWidth, height / kPictureHeight);
    Viewport vp;
    if (whole >= 1) {
        // Whole multiples keep every CGA pixel the same size.
        vp.width = kPictureWidth * whole;
        vp.height = kPictureHeight * whole;
    } else if (width * kPictureHeight <= height * kPictureWidth) {
        // Width is the tighter side: 320x400 gives a 320x200 picture at y 100.
        vp.width = width;
        vp.height = std::max(1, width * kPictureHeight / kPictureWidth);
    } else {
        vp.height = height;
        vp.width = std::max(1, height * kPictureWidth / kPictureHeight);
    }
    vp.x = (width - vp.width) / 2;
    vp.y = (height - vp.height) / 2;
    return vp;
}

DriverPoint toDriver(const Viewport& vp, double x, double y) {
    double px = (x - vp.x) * kPictureWidth / vp.width;
    double py = (y - vp.y) * kPictureHeight / vp.height;
    int dx = static_cast<int>(std::floor(px));
    // Two picture rows share one driver row: 399 gives 199.
    int dy = static_cast<int>(std::floor(py / 2));
    // Points on the border land on the nearest edge.
    return DriverPoint{std::clamp(dx, 0, 639), std::clamp(dy, 0, 199)};
}

}  // namespace gm::sdl
