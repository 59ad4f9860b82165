/*
 * Checks by tables how a window size becomes the picture's rectangle, and how window points map
 * back through such a rectangle to 640 x 200 driver coordinates.
 */
#include "sdl/viewport.h"

#include <gtest/gtest.h>

namespace gm::sdl {
namespace {

TEST(Letterbox, WholeMultiplesCentred) {
    struct Case {
        int width, height;
        Viewport vp;
    };
    // At 1000 x 500 the picture stays 640 x 400 with margins 360 / 2 and 100 / 2. Smaller windows
    // shrink it in proportion, and an empty one still gives 1 x 1.
    const Case cases[] = {
        {640, 400, {0, 0, 640, 400}},        {1280, 800, {0, 0, 1280, 800}},
        {1000, 500, {180, 50, 640, 400}},    {1279, 799, {319, 199, 640, 400}},
        {1920, 1080, {320, 140, 1280, 800}}, {2000, 400, {680, 0, 640, 400}},
        {320, 200, {0, 0, 320, 200}},        {320, 400, {0, 100, 320, 200}},
        {639, 400, {0, 0, 639, 399}},        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(letterbox(c.width, c.height), c.vp) << c.width << "x" << c.height;
}

TEST(ToDriver, WindowPointsInDriverCoordinates) {
    struct Case {
        Viewport vp;
        double x, y;
        DriverPoint p;
    };
    // Fractions are dropped: 3,3 in 1280 x 800 is 1.5,0.75 and gives 1,0. Points in the margins
    // land on the nearest edge.
    const Case cases[] = {
        {{0, 0, 640, 400}, 0, 0, {0, 0}},           {{0, 0, 640, 400}, 639, 399, {639, 199}},
        {{0, 0, 640, 400}, 320, 201, {320, 100}},   {{0, 0, 1280, 800}, 1279, 799, {639, 199}},
        {{0, 0, 1280, 800}, 3, 3, {1, 0}},          {{180, 50, 640, 400}, 500, 250, {320, 100}},
        {{180, 50, 640, 400}, 10, 10, {0, 0}},      {{180, 50, 640, 400}, 999, 499, {639, 199}},
        {{0, 100, 320, 200}, 160, 200, {320, 100}},
    };
    for (const Case& c : cases) EXPECT_EQ(toDriver(c.vp, c.x, c.y), c.p) << c.x << "," << c.y;
}

}  // namespace
}  // namespace gm::sdl
