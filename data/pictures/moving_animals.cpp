// Animals in motion, all animated: hopping bunny, dog cart, horse, dragon, duck, stork and
// butterfly. They face left like the still animals.

#include <cstdint>

#include "picture_art.h"

namespace gm::data {
namespace {

std::vector<DotGrid> hoppingBunny() {
    // The long ears stand up when it sits and lie back as it springs.
    const std::vector<DotGrid> bunny = readDotSheet(R"(
..#.#.......  ............  ............  ............
..#.#.......  ....#.#.....  ....#.#.....  .....#.#....
.####.......  ...#.#......  ...#.#......  ....#.#.....
##.######...  .####.......  .####.......  ..####......
.#########.#  ##.######...  ##.########.  .##.######..
....#######.  .#########.#  ...#########  ..#########.
..#########.  ..########..  ..#.......##  .#.......##.
)");
    constexpr int SIT = 0, CROUCH = 1, LEAP = 2, LAND = 3;
    // Sit, crouch, spring up and forward, come down and sit again.
    const int pose[] = {SIT, CROUCH, LEAP, LEAP, LAND, SIT};
    const int x[] = {7, 7, 5, 3, 1, 0};
    const int y[] = {0, 0, -1, -1, 0, 0};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 6; ++f) {
        DotGrid frame = blankFrame(19);
        stamp(frame, bunny[static_cast<size_t>(pose[f])], x[f], y[f]);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> dogCart() {
    const std::vector<DotGrid> dog = readDotSheet(R"(
.#..........  .#..........
###.........  ###.........
####......#.  ####.......#
.##########.  .##########.
..#########.  ..#########.
..#.#...#.#.  ...##...##..
.#...#.#...#  ...##...##..
)");
    const DotGrid cart = readDotDrawing(R"(
.#.#.#.#.#.#.#.
###############
#.............#
###############
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 4; ++f) {
        DotGrid frame = blankFrame(32);
        stamp(frame, dog[static_cast<size_t>(f % 2)], 0);
        line(frame, 11, 3, 17, 3);  // the shafts
        stamp(frame, cart, 17, 0);
        clearArea(frame, 22, 2, 5, 5);
        ring(frame, 24, 4.5, 1.9);
        spokes(frame, 24, 4.5, 1.5, 2, f * 3.14159265358979 / 4);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> horse() {
    return readDotSheet(R"(
.##...........  .##...........  .##...........
####..........  ####..........  ####..........
.###.#######..  .###.#######..  .###.#######..
...##########.  ...##########.  ...##########.
...#########.#  ...#########.#  ...#########.#
..#.#.....#.#.  ....#.#..#.#..  ...#..#..#..#.
.#...#...#...#  ....#.#..#.#..  ..#....##....#
)");
}

std::vector<DotGrid> dragon() {
    // Horned head on a long neck, a bat wing over the back, legs and a curled tail: jaws shut
    // and open with the wing up, then both with the wing down.
    const std::vector<DotGrid> beast = readDotSheet(R"(
.#.........#.#.#  .#.........#.#.#  .#..............  .#..............
###.......######  ###.......######  ###.............  ###.............
####.....######.  ##.#.....######.  ####....#######.  ##.#....#######.
...##...#####...  ...##...#####...  ...##..#######..  ...##..#######..
....##########..  ##..##########..  ....##########..  ##..##########..
.....#########.#  .....#########.#  .....#########.#  .....#########.#
.....#..#..#.##.  .....#..#..#.##.  .....#..#..#.##.  .....#..#..#.##.
)");
    constexpr int OPEN = 1, WING_DOWN = 2;
    // A fireball flying off to the left, sparks trailing: a spark, a puff, a growing ball,
    // then the full flame flickering.
    const std::vector<DotGrid> fire = readDotSheet(R"(
.........  .........  ..#......  ..###....  ..##.#...
.........  ..#......  .###.#...  .####..#.  .####..#.
.##......  .###.#...  #####.#..  ######...  ######.#.
.........  ..#......  .####..#.  #####.#..  .####....
.........  .........  ..##.....  .###....#  ..##..#..
)");
    constexpr int SPARK = 0, PUFF = 1, BALL = 2, FLAME = 3, FLICKER = 4;
    constexpr int BEAST_X = 16;
    constexpr int NONE = -1;
    // Frame by frame: whether the jaws are open, and where the fireball is (its left column)
    // and how big; two fireballs, each breathed out, leaving the mouth and flying away. The
    // wing beats all the while.
    const bool open[] = {false, true, true,  true,  false, false, false, true,
                         true,  true, false, false, false, false, false};
    const int fireX[] = {0, 14, 12, 7, 4, 1, -2, 14, 12, 7, 4, 1, -2, 0, 0};
    const int fireSize[] = {NONE, SPARK, PUFF,    BALL,  FLAME,   FLICKER, FLAME, SPARK,
                            PUFF, BALL,  FLICKER, FLAME, FLICKER, NONE,    NONE};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 15; ++f) {
        DotGrid frame = blankFrame(32);
        const int pose = (open[f] ? OPEN : 0) + (f % 2 == 1 ? WING_DOWN : 0);
        stamp(frame, beast[static_cast<size_t>(pose)], BEAST_X);
        if (fireSize[f] != NONE) {
            stamp(frame, fire[static_cast<size_t>(fireSize[f])], fireX[f], 1);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> duck() {
    const std::vector<DotGrid> poses = readDotSheet(R"(
..##.......  ...........
.####......  .........#.
##.##......  ........##.
..##....##.  ..#######..
..#########  .#########.
...#######.  ..#######..
)");
    constexpr int FLOAT = 0, DIP = 1;
    const int pose[] = {FLOAT, FLOAT, FLOAT, FLOAT, FLOAT, DIP,  DIP,
                        DIP,   FLOAT, FLOAT, FLOAT, FLOAT, FLOAT};
    const DotGrid waves = readDotDrawing(R"(
.##....##....##....
#..#..#..#..#..#..#
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 13; ++f) {
        DotGrid frame = blankFrame(18);
        const int bob = pose[f] == FLOAT ? f % 2 : 1;
        stamp(frame, poses[static_cast<size_t>(pose[f])], 4, bob);
        paste(frame, cropped(rolled(waves, f), 0, 18), 0, 5);
        if (pose[f] == DIP) light(frame, 3, 4), light(frame, 15, 4);  // the splash
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> stork() {
    // In flight: long beak, head, the neck stretched out before the body and the long legs
    // trailing behind it.
    const DotGrid bird = readDotDrawing(R"(
.......................
....##.................
########...............
........###########....
...........######......
.................######
.......................
)");
    const std::vector<DotGrid> wings = readDotSheet(R"(
..............####.....  .......................  .......................
.............####......  ..............###......  .......................
............####.......  ............####.......  .......................
.......................  .......................  .......................
.......................  .......................  .......................
.......................  .......................  ...........####........
.......................  .......................  ............####.......
)");
    // Wings up, half up, down, down, half up; twice.
    const int cycle[] = {0, 1, 2, 2, 1};
    // The baby's bundle, hanging by its knot from the beak.
    const DotGrid bundle = readDotDrawing(R"(
.#.
.#.
###
###
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 10; ++f) {
        DotGrid frame = bird;
        stamp(frame, wings[static_cast<size_t>(cycle[f % 5])], 0);
        stamp(frame, bundle, f % 2, 3);  // the bundle swings from the beak
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> butterfly() {
    const std::vector<DotGrid> wings = readDotSheet(R"(
##..#.#..##  ....#.#....  ....#.#....
####.#.####  .###.#.###.  ...##.##...
#####.#####  .####.####.  ...##.##...
.####.####.  ..###.###..  ....###....
..###.###..  ...##.##...  ....#.#....
.####.####.  ..###.###..  ....###....
.##..#..##.  ..##.#.##..  .....#.....
)");
    const int sequence[] = {0, 1, 2, 1, 0, 1, 2, 1, 0, 0, 1, 2, 1, 0};
    std::vector<DotGrid> frames;
    for (int pose : sequence) frames.push_back(wings[static_cast<size_t>(pose)]);
    return frames;
}

}  // namespace

void shelveMovingAnimals(PictureShelf& shelf) {
    shelf.animation(60, "Hopping bunny", 2, hoppingBunny());
    shelf.animation(90, "Dog cart", 4, dogCart());
    shelf.animation(95, "Horse", 2, horse());
    shelf.animation(96, "Dragon", 2, dragon());
    shelf.animation(97, "Duck", 3, duck());
    shelf.animation(98, "Stork", 3, stork());
    shelf.animation(99, "Butterfly", 3, butterfly());
}

}  // namespace gm::data
