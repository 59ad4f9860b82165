#pragma once
// Where the 640x400 picture lies in a window of any size, and what a point of the window is in
// the mouse driver's 640x200 coordinates.

namespace gm::sdl {

// A rectangle of the renderer's output, in output pixels.
struct Viewport {
    int x = 0, y = 0, width = 640, height = 400;
    bool operator==(const Viewport&) const = default;
};

// The picture letterboxed into an output of `width` x `height`: the largest whole multiple of
// 640x400 that fits, centred; in an output smaller than 640x400, the largest picture of the same
// shape that fits.
Viewport letterbox(int width, int height);

struct DriverPoint {
    int x = 0, y = 0;
    bool operator==(const DriverPoint&) const = default;
};

// The driver position (x 0-639, y 0-199) of output point (`x`, `y`); points in the bars are taken
// to the nearest edge of the picture.
DriverPoint toDriver(const Viewport& vp, double x, double y);

}  // namespace gm::sdl
