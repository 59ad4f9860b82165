// Scenes, all animated: the city under the moon, a seascape and a storm.

#include <cstdint>

#include "picture_art.h"

namespace gm::data {
namespace {

// A fixed pseudo-random choice per (a, b, c), true about one time in `odds`.
bool chance(int a, int b, int c, uint32_t odds) {
    const uint32_t mix = static_cast<uint32_t>(a) * 374761393u +
                         static_cast<uint32_t>(b) * 668265263u +
                         static_cast<uint32_t>(c) * 2147483647u;
    return ((mix ^ (mix >> 13)) * 1274126177u >> 24) % odds == 0;
}

std::vector<DotGrid> cityMoon() {
    const DotGrid city = readDotDrawing(R"(
...........................##...
..........................#.....
.......#####..............#.....
.####..#...#......#####....##...
.#..#..#...#.###..#...#.######..
.#..####...###.#..#...###....#..
.#..#..#...#...####...#......###
)");
    // Windows inside the buildings: (column, row) pairs, lit or dark by turns.
    const int windows[][2] = {{2, 4},  {3, 5},  {2, 6},  {5, 6},  {8, 3},  {10, 3}, {9, 4},
                              {8, 5},  {10, 6}, {14, 5}, {19, 4}, {21, 4}, {20, 5}, {19, 6},
                              {25, 5}, {27, 6}, {24, 6}, {29, 6}, {31, 6}};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 8; ++f) {
        DotGrid frame = city;
        for (const auto& w : windows) {
            if (!chance(w[0], w[1], f, 3)) light(frame, w[0], w[1]);
        }
        // A star twinkles.
        if (f % 4 < 2) light(frame, 17, 0), light(frame, 16, 1), light(frame, 18, 1);
        light(frame, 17, 1);
        if (f % 2 == 0) light(frame, 4, 0);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> seascape() {
    const DotGrid boat = readDotDrawing(R"(
...#....
..##.#..
.###.##.
####.###
########
.######.
)");
    const DotGrid sun = readDotDrawing(R"(
#.#.#
.###.
#####
.###.
)");
    const std::vector<DotGrid> gull = readDotSheet(R"(
#...#  .###.
.#.#.  #...#
)");
    const DotGrid waves = readDotDrawing(R"(
..##......##......##......##....
##..##..##..##..##..##..##..##..
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 23; ++f) {
        DotGrid frame = blankFrame(32);
        stamp(frame, sun, 1, f % 2);
        stamp(frame, gull[static_cast<size_t>(f % 2)], 12 + f % 3, 0);
        stamp(frame, gull[static_cast<size_t>((f + 1) % 2)], 22 - f % 3, 1);
        // The boat sails in from the right and out to the left.
        paste(frame, boat, 32 - f * 2, 0);
        paste(frame, rolled(waves, -f), 0, 5);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> storm() {
    const DotGrid cloud = readDotDrawing(R"(
...####.......#####...........
.#########..#########..####...
##############################
)");
    // A bolt of lightning: down, a jog across, and down again.
    const DotGrid bolt = readDotDrawing(R"(
....#.
...#..
..####
....#.
...#..
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 17; ++f) {
        DotGrid frame = blankFrame(29);
        // Rain in slanting streaks, a row further down each frame.
        for (int x = 0; x < 29; ++x) {
            for (int y = 3; y < 7; ++y) {
                if ((x + y * 2 - f * 2 + 64) % 5 == 0 && !chance(x, y, 0, 4)) light(frame, x, y);
            }
        }
        stamp(frame, cropped(rolled(cloud, f / 3), 0, 29), 0);
        // Lightning strikes twice, the rain about it lost in the flash.
        const int strikeAt = (f == 5 || f == 6) ? 7 : (f == 12 || f == 13 ? 19 : -1);
        if (strikeAt >= 0) {
            clearArea(frame, strikeAt - 2, 3, 9, 4);
            stamp(frame, strikeAt > 10 ? mirrored(bolt) : bolt, strikeAt, 2);
        }
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

void shelveScenes(PictureShelf& shelf) {
    shelf.animation(79, "City moon", 2, cityMoon());
    shelf.animation(89, "Seascape", 3, seascape());
    shelf.animation(100, "Storm", 3, storm());
}

}  // namespace gm::data
