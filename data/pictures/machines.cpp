// Machines and things at work, all animated: pistol, telephone, construction crane,
// typewriter, tea cup, scissors, cannon, NASA rocket, bowl of soup, camera, tools and
// coffee pot.

#include <cmath>
#include <cstdint>

#include "picture_art.h"

namespace gm::data {
namespace {

// Steam curling up from (x, bottom) over rows 0..bottom, moving up a row a frame.
void steam(DotGrid& frame, int x, int bottom, int f) {
    const int sway[] = {0, 1, 1, 0};
    for (int y = 0; y <= bottom; ++y) {
        if ((y + f) % 4 == 3) continue;  // gaps rise with the wisp
        light(frame, x + sway[(y + f) % 4], y);
    }
}

std::vector<DotGrid> pistol() {
    const DotGrid gun = readDotDrawing(R"(
.#.........#
############
###########.
.....#.#####
.....###.###
........####
.......#####
)");
    const DotGrid flash = readDotDrawing(R"(
#.#.#
.###.
#####
.###.
#.#.#
)");
    // Ready, the shot's flash at the muzzle, the bullet away in a puff of smoke.
    DotGrid ready = blankFrame(19);
    stamp(ready, gun, 7);
    DotGrid shot = ready;
    stamp(shot, flash, 1, -1);
    darken(shot, 18, 0);  // the hammer has fallen
    DotGrid away = ready;
    light(away, 0, 1), light(away, 1, 1);
    light(away, 5, 0), light(away, 4, 2), light(away, 6, 2), light(away, 5, 3);
    return {ready, shot, away};
}

std::vector<DotGrid> telephone() {
    const DotGrid handset = readDotDrawing(R"(
.#########.
##.......##
)");
    const DotGrid body = readDotDrawing(R"(
...........
...........
...##.##...
..#######..
.###.#.###.
.#########.
###########
)");
    const DotGrid rings = readDotDrawing(R"(
.#.............#.
#...............#
.#.............#.
)");
    // Two bursts of ringing, each followed by a pause.
    std::vector<DotGrid> frames;
    for (int f = 0; f < 20; ++f) {
        const bool ringing = f % 10 < 8;
        DotGrid frame = blankFrame(17);
        stamp(frame, body, 3);
        const int jiggle = ringing ? (f % 2 == 0 ? -1 : 1) : 0;
        stamp(frame, handset, 3 + jiggle);
        if (ringing && f % 4 < 2) stamp(frame, rings, 0, 1);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> construction() {
    const DotGrid crane = readDotDrawing(R"(
##################################
###.#.............................
..##..............................
..##..............................
..##..............................
..##..............................
.####.............................
)");
    const DotGrid building = readDotDrawing(R"(
#########
#.#.#.#.#
#########
)");
    const DotGrid beam = readDotDrawing(R"(
#######
)");
    // Trolley position along the jib, hook row, whether the beam hangs on the hook, and
    // whether it already lies on the building.
    struct Step {
        int trolley, hook;
        bool carrying, placed;
    };
    const Step steps[] = {
        {8, 5, true, false},  {8, 4, true, false},  {8, 3, true, false},  {8, 2, true, false},
        {12, 2, true, false}, {16, 2, true, false}, {20, 2, true, false}, {24, 2, true, false},
        {28, 2, true, false}, {28, 3, true, false}, {28, 2, false, true}, {28, 1, false, true},
        {22, 1, false, true}, {17, 1, false, true}, {12, 1, false, true}, {8, 2, false, true},
    };
    std::vector<DotGrid> frames;
    for (const Step& s : steps) {
        DotGrid frame = blankFrame(34);
        stamp(frame, crane, 0);
        stamp(frame, building, 24, 4);
        light(frame, s.trolley, 1);
        line(frame, s.trolley, 1, s.trolley, s.hook);
        if (s.carrying) stamp(frame, beam, s.trolley - 3, s.hook + 1);
        if (s.placed) stamp(frame, beam, 25, 3);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> typewriter() {
    const DotGrid machine = readDotDrawing(R"(
.......................
.......................
.......................
..###################..
.#.#.#.#.#.#.#.#.#.#.#.
#.#.#.#.#.#.#.#.#.#.#.#
#######################
)");
    constexpr int TYPE_GUIDE = 11;
    // The typed characters as they print: a dot on the line, a tall one, or a word gap.
    const int typed[12] = {2, 1, 1, 0, 2, 1, 2, 1, 0, 1, 2, 1};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 12; ++f) {
        DotGrid frame = machine;
        const int carriage = TYPE_GUIDE - f;  // moves left one place a character
        line(frame, carriage - 1, 2, carriage + 12, 2);
        line(frame, carriage - 2, 1, carriage - 2, 2);  // its knobs
        line(frame, carriage + 13, 1, carriage + 13, 2);
        for (int k = 0; k < f; ++k) {
            const int x = TYPE_GUIDE - (f - k);
            if (typed[k] >= 1) light(frame, x, 1);
            if (typed[k] == 2) light(frame, x, 0);
        }
        darken(frame, 1 + 2 * ((f * 5) % 11), 4 + f % 2);  // the key struck
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> teaCup() {
    const DotGrid cup = readDotDrawing(R"(
........
........
........
######..
######.#
.####.#.
########
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 8; ++f) {
        DotGrid frame = cup;
        steam(frame, 1, 2, f);
        steam(frame, 3, 2, f + 2);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> scissors() {
    std::vector<DotGrid> poses;
    for (int open = 3; open >= 0; --open) {
        DotGrid frame = blankFrame(11);
        line(frame, 0, 3 - open, 6, 3);
        line(frame, 0, 3 + open, 6, 3);
        const int grip = 1 + (open + 1) / 2;
        ring(frame, 8.5, 3 - grip, 1.2);
        ring(frame, 8.5, 3 + grip, 1.2);
        line(frame, 6, 3, 7, 3 - grip);
        line(frame, 6, 3, 7, 3 + grip);
        poses.push_back(frame);
    }
    return thereAndBack(poses);
}

std::vector<DotGrid> cannon() {
    const DotGrid gun = readDotDrawing(R"(
........##
......####
....######
..######..
.###......
#.#.#.....
.###......
)");
    const DotGrid ball = readDotDrawing(R"(
##
##
)");
    const DotGrid flash = readDotDrawing(R"(
#.#.#
.###.
#.#.#
)");
    const DotGrid boom = readDotDrawing(R"(
#..#..#
.#.#.#.
..###..
###.###
..###..
)");
    const int flight[][2] = {{14, 0}, {20, 0}, {26, 1}, {32, 3}};
    std::vector<DotGrid> frames;
    DotGrid idle = blankFrame(40);
    stamp(idle, gun, 0);
    frames.push_back(idle);
    DotGrid firing = idle;
    stamp(firing, flash, 10, 0);
    frames.push_back(firing);
    for (int i = 0; i < 4; ++i) {
        DotGrid frame = idle;
        stamp(frame, ball, flight[i][0], flight[i][1]);
        if (i < 2) light(frame, 11 + i, 1), light(frame, 12 + 2 * i, 0);  // smoke
        frames.push_back(frame);
    }
    DotGrid hit = idle;
    stamp(hit, boom, 33, 2);
    frames.push_back(hit);
    return frames;
}

std::vector<DotGrid> nasaRocket() {
    const DotGrid rocket = readDotDrawing(R"(
..#..
.###.
.#.#.
.###.
.###.
#####
#.#.#
)");
    const DotGrid tower = readDotDrawing(R"(
##
#.
##
.#
##
#.
##
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 20; ++f) {
        DotGrid frame = blankFrame(12);
        stamp(frame, tower, 0);
        // On the pad for four frames, then up a row a frame until gone.
        const int lift = f < 4 ? 0 : f - 3;
        if (lift < 8) {
            stamp(frame, rocket, 4, -lift);
            if (f >= 2) {  // flame under it, flickering
                light(frame, 6, 7 - lift);
                if (f % 2 == 0) light(frame, 5, 8 - lift), light(frame, 7, 8 - lift);
            }
        }
        // Smoke billows out at the base and thins away.
        const int smoke = f < 2 ? 0 : (f < 14 ? std::min(5, f - 1) : 19 - f);
        for (int d = 1; d <= smoke; ++d) {
            if ((d + f) % 3 != 0) light(frame, 6 - d, 6), light(frame, 6 + d, 6);
            if (d < smoke && (d + f) % 2 == 0) light(frame, 6 - d, 5), light(frame, 6 + d, 5);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> bowlOfSoup() {
    const DotGrid bowl = readDotDrawing(R"(
.........
.......#.
......#..
.....#...
#########
.#######.
..#####..
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 8; ++f) {
        DotGrid frame = bowl;
        steam(frame, 1, 3, f);
        steam(frame, 3, 2, f + 1);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> camera() {
    const DotGrid body = readDotDrawing(R"(
............
.###....##..
############
####.##.####
###.#..#.###
####.##.####
############
)");
    const std::vector<DotGrid> bursts = readDotSheet(R"(
.........  #...#...#
.......#.  .#..#..#.
.....##..  ..#...#..
.......#.  #..#.#..#
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 10; ++f) {
        DotGrid frame = blankFrame(18);
        stamp(frame, body, 6);
        if (f == 4) darken(frame, 14, 1), darken(frame, 15, 1);  // the button goes down
        if (f == 5 || f == 7) stamp(frame, bursts[0], 0);
        if (f == 6) stamp(frame, bursts[1], 0);
        if (f >= 5 && f <= 7) light(frame, 7, 0), light(frame, 8, 0), light(frame, 9, 0);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> tools() {
    // A claw hammer seen from the side, its head across the handle, and a handsaw with its
    // toothed blade and the loop of its handle.
    const DotGrid hammer = readDotDrawing(R"(
##....
##....
######
##....
##....
)");
    const DotGrid saw = readDotDrawing(R"(
.........###
........#..#
....#####..#
#########.##
#.#.#.#.#...
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 12; ++f) {
        DotGrid frame = blankFrame(32);
        // The hammer drives a nail into the wall in three blows, then starts on the next one.
        line(frame, 0, 0, 0, 6), line(frame, 1, 0, 1, 6);
        const int blows = (f % 6 + 1) / 2;
        const int nailHead = 5 - blows;
        line(frame, 2, 3, nailHead - 1, 3);
        line(frame, nailHead, 2, nailHead, 4);
        const bool striking = f % 2 == 1;
        stamp(frame, hammer, nailHead + (striking ? 1 : 4), 1);
        // The saw goes to and fro over a board, sawdust falling from its teeth.
        const int stroke[] = {0, 1, 2, 2, 1, 0};
        line(frame, 17, 6, 31, 6);
        stamp(frame, saw, 18 + stroke[f % 6], 0);
        if (f % 2 == 0) light(frame, 22 + stroke[f % 6], 5);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> coffeePot() {
    // Upright, tipping towards the cup, and pouring with the lid turned towards the cup and
    // the spout's lip over it.
    const DotGrid upright = readDotDrawing(R"(
....#.....
..#####.#.
##.####.#.
#.######..
#.######..
##.#####..
.#######..
)");
    const DotGrid tipping = readDotDrawing(R"(
.......#...
....#####.#
.##.#####.#
.#.#######.
#..#######.
##.######..
...#####...
)");
    const DotGrid pouring = readDotDrawing(R"(
......#.......
.##.#####.##..
#..#######..##
#.########....
.########.....
...#####......
..............
)");
    const DotGrid cup = readDotDrawing(R"(
#...#..
#...###
#...#.#
#####..
)");
    constexpr int CUP_X = 11, CUP_Y = 3;
    constexpr int STREAM_X = 13;  // under the spout's lip, the middle of the cup
    constexpr int UPRIGHT = 0, TIPPING = 1, POURING = 2;
    const int pose[] = {UPRIGHT, UPRIGHT, TIPPING, POURING, POURING, POURING, POURING,
                        POURING, POURING, TIPPING, UPRIGHT, UPRIGHT, UPRIGHT, UPRIGHT};
    // Rows of coffee in the cup, and the lowest row the stream reaches (-1: none); the pot
    // stays tipped a moment after the last drop.
    const int level[] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    const int streamTo[] = {-1, -1, -1, 3, 5, 4, 4, 3, -1, -1, -1, -1, -1, -1};
    const DotGrid* pot[] = {&upright, &tipping, &pouring};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 14; ++f) {
        DotGrid frame = blankFrame(18);
        stamp(frame, *pot[pose[f]], 0);
        stamp(frame, cup, CUP_X, CUP_Y);
        for (int l = 0; l < level[f]; ++l) line(frame, CUP_X + 1, 5 - l, CUP_X + 3, 5 - l);
        for (int y = CUP_Y; y <= streamTo[f]; ++y) light(frame, STREAM_X, y);
        if (f >= 10) steam(frame, CUP_X + 2, 1, f);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

void shelveMachines(PictureShelf& shelf) {
    shelf.animation(42, "Pistol", 2, pistol());
    shelf.animation(51, "Telephone", 4, telephone());
    shelf.animation(56, "Construction", 2, construction());
    shelf.animation(57, "Typewriter", 2, typewriter());
    shelf.animation(63, "Tea cup", 3, teaCup());
    shelf.animation(67, "Scissors", 2, scissors());
    shelf.animation(69, "Cannon", 2, cannon());
    shelf.animation(70, "NASA rocket", 3, nasaRocket());
    shelf.animation(80, "Bowl of soup", 3, bowlOfSoup());
    shelf.animation(84, "Camera", 2, camera());
    shelf.animation(87, "Tools", 3, tools());
    shelf.animation(94, "Coffee pot", 3, coffeePot());
}

}  // namespace gm::data
