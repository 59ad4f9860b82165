// Faces and figures, all animated: eyeballs, blinking eyes, Kilroy and the rain man.

#include "picture_art.h"

namespace gm::data {
namespace {

std::vector<DotGrid> eyeballs() {
    const DotGrid eye = readDotDrawing(R"(
.####.
#....#
#....#
#....#
#....#
#....#
.####.
)");
    const DotGrid pupil = readDotDrawing(R"(
##
##
)");
    // Looking left, ahead, right, ahead.
    std::vector<DotGrid> frames;
    for (int look : {1, 2, 3, 2}) {
        DotGrid frame = blankFrame(13);
        for (int x : {0, 7}) {
            stamp(frame, eye, x);
            stamp(frame, pupil, x + look, 3);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> blinkingEyes() {
    // Under their brows: open, lids half down, shut, looking left, looking right.
    const std::vector<DotGrid> eyes = readDotSheet(R"(
.####.  .####.  .####.  .####.  .####.
......  ......  ......  ......  ......
.####.  .####.  ......  .####.  .####.
#.##.#  ######  ......  ##...#  #...##
#.##.#  #.##.#  ######  ##...#  #...##
#....#  #....#  #.##.#  #....#  #....#
.####.  .####.  ......  .####.  .####.
)");
    constexpr int OPEN = 0, HALF = 1, SHUT = 2, LEFT = 3, RIGHT = 4;
    const int sequence[] = {OPEN, OPEN, OPEN, HALF, SHUT,  HALF,  OPEN,
                            OPEN, LEFT, LEFT, OPEN, RIGHT, RIGHT, OPEN};
    std::vector<DotGrid> frames;
    for (int look : sequence) {
        DotGrid frame = blankFrame(14);
        stamp(frame, eyes[static_cast<size_t>(look)], 0);
        stamp(frame, eyes[static_cast<size_t>(look)], 8);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> kilroy() {
    const DotGrid head = readDotDrawing(R"(
...#######...
..#.......#..
.#..#...#..#.
.#....#....#.
.#....#....#.
)");
    constexpr int WALL_ROW = 5;
    constexpr int HEAD_X = 6;
    constexpr int NOSE_X = HEAD_X + 6;
    // How far the head has risen (5 = all the way), and where the pupils look.
    const int rise[] = {0, 2, 5, 5, 5, 5, 5, 5};
    const int look[] = {0, 0, 0, -1, -1, 1, 1, 0};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 8; ++f) {
        DotGrid frame = blankFrame(25);
        DotGrid peeking = head;
        if (look[f] != 0) {  // move the pupils
            for (int x : {4, 8}) {
                darken(peeking, x, 2);
                light(peeking, x + look[f], 2);
            }
        }
        // Only what has come up above the wall shows.
        const int top = WALL_ROW - rise[f];
        for (int r = 0; r < rise[f]; ++r) {
            for (int c = 0; c < head.width; ++c) {
                if (peeking.lit(c, r)) light(frame, HEAD_X + c, top + r);
            }
        }
        line(frame, 0, WALL_ROW, 24, WALL_ROW);
        if (rise[f] == 5) {  // nose and fingers hang over the wall
            light(frame, NOSE_X, 6), light(frame, NOSE_X + 1, 6);
            for (int x : {2, 4, 6, 18, 20, 22}) light(frame, x, 6);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> rainman() {
    // A man walks through the rain under his umbrella, one hand on its crook handle.
    const DotGrid umbrella = readDotDrawing(R"(
..#######..
###########
.....#.....
.....#.....
....##.....
)");
    const std::vector<DotGrid> walker = readDotSheet(R"(
..#.  ..#.
.###  .###
#.#.  #.#.
..#.  ..#.
.#.#  ..#.
)");
    // Rain drops (column, starting row) falling two rows a frame, slanting left, on both sides.
    const int drops[][2] = {{0, 0},  {2, 5},  {4, 2},  {1, 8},  {3, 3},  {2, 9}, {15, 1},
                            {17, 6}, {16, 4}, {18, 9}, {17, 2}, {19, 7}, {16, 8}};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 10; ++f) {
        DotGrid frame = blankFrame(18);
        for (const auto& drop : drops) {
            const int y = (drop[1] + 2 * f) % 10;
            const int x = drop[0] - y / 3;
            light(frame, x, y);
            light(frame, x, y - 1);
        }
        // Nothing falls under the umbrella.
        clearArea(frame, 4, 0, 10, 7);
        stamp(frame, umbrella, 3);
        stamp(frame, walker[static_cast<size_t>(f % 2)], 8, 2);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

void shelveFaces(PictureShelf& shelf) {
    shelf.animation(52, "Eyeballs", 2, eyeballs());
    shelf.animation(61, "Blinking eyes", 3, blinkingEyes());
    shelf.animation(73, "KILROY", 2, kilroy());
    shelf.animation(83, "Rainman", 3, rainman());
}

}  // namespace gm::data
