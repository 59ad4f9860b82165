// Music, toys and sport, all animated: notes, trumpet, pinwheel, carousel, ping-pong,
// football, basketball, bicycle and fan.

#include <cmath>
#include <numbers>

#include "picture_art.h"

namespace gm::data {
namespace {

// Draws each animation as a list of equally wide frames and hands the lists to the shelf with a
// number, a title and a speed. Each builder starts every frame from a blank one and works out its
// contents from the frame index alone or from a table of positions, so no state passes between
// frames or builders. Drawing order matters within a frame: dots are darkened only after the
// drawing that lit them. Turning and swaying pictures choose their frame count to fit whole
// cycles, so the last frame leads back into the first.
constexpr double PI = std::numbers::pi;

std::vector<DotGrid> sixteenthNote() {
    const DotGrid note = readDotDrawing(R"(
..##.
..#.#
..##.
..#.#
..#..
###..
###..
)");
    // The note sways to the beat, twice over.
    std::vector<DotGrid> frames;
    for (int f = 0; f < 18; ++f) {
        // Nine frames make one sine cycle, so 18 frames end where the sway began.
        const double beat = std::sin(2 * PI * f / 9);
        DotGrid frame = blankFrame(8);
        // Rounding gives a shift of -1, 0 or 1, so the five-column note starts at column 0, 1 or 2
        // and stays inside the eight columns. Frame 1 has a beat of about 0.64, which rounds to 1.
        stamp(frame, note, 1 + static_cast<int>(std::lround(beat)));
        frames.push_back(sheared(frame, -0.3 * beat, 6));
    }
    return frames;
}

std::vector<DotGrid> eighthNote() {
    const DotGrid note = readDotDrawing(R"(
..##.
..#.#
..#..
..#..
###..
###..
)");
    // It hops across and back, a row up between landings.
    const int xs[] = {0, 1, 3, 5, 7, 8, 8, 7, 5, 3, 1, 0};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 12; ++f) {
        DotGrid frame = blankFrame(13);
        // The note is six rows high, so row 1 rests it on the bottom row and row 0 lifts it to the
        // top.
        stamp(frame, note, xs[f], f % 2 == 0 ? 1 : 0);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> trumpet() {
    const DotGrid horn = readDotDrawing(R"(
....#.#.#.....
....#.#.#....#
....#####...##
##############
....#####...##
....#...#....#
.....###......
)");
    // Sound waves leave the bell, and a valve goes down on the note.
    auto wave = [](DotGrid& frame, int x, bool big) {
        if (big) {
            line(frame, x, 1, x, 5);
            light(frame, x - 1, 0), light(frame, x - 1, 6);
        } else {
            line(frame, x, 2, x, 4);
            light(frame, x - 1, 1), light(frame, x - 1, 5);
        }
    };
    std::vector<DotGrid> frames;
    for (int f = 0; f < 4; ++f) {
        DotGrid frame = blankFrame(21);
        stamp(frame, horn, 0);
        // Waves add up rather than move: frame 0 has none and frame 3 has all three, the last in
        // the final column, 20.
        if (f >= 1) wave(frame, 16, false);
        if (f >= 2) wave(frame, 18, true);
        if (f >= 3) wave(frame, 20, true);
        if (f % 2 == 1) darken(frame, 6, 0);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> pinwheel() {
    // Three sails widening from the hub; a third of a turn every eight frames.
    std::vector<DotGrid> frames;
    for (int f = 0; f < 24; ++f) {
        DotGrid frame = blankFrame(7);
        const double turn = f * PI / 12;
        const double sector = 2 * PI / 3;
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 7; ++y) {
                const double r = std::hypot(x - 3, y - 3);
                // Trims the square to a disc: (0, 2) at distance 3.16 stays, (0, 1) at 3.61 goes.
                if (r > 3.4) continue;
                const double a = std::atan2(y - 3, x - 3) - turn;
                // fmod keeps the sign of a negative angle, so one sector is added and the
                // remainder taken again to land in 0 up to a sector. For example, -90 degrees
                // becomes 30.
                const double inSector = std::fmod(std::fmod(a, sector) + sector, sector);
                const double fromAxis = std::min(inSector, sector - inSector);
                // The hub is the centre and its four neighbours. Elsewhere the allowed angle grows
                // with distance: in frame 0 the dots straight above the hub are 0.52 radians off
                // an axis, so the one at distance 3 is lit (limit 0.55) and the one at distance 2
                // is not (limit 0.45).
                if (r < 1.1 || fromAxis < 0.25 + 0.1 * r) light(frame, x, y);
            }
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> carousel() {
    // A peaked roof with chasing lights round its rim on a centre pole, two horses leaping up
    // and down on the poles they hang from.
    const DotGrid roof = readDotDrawing(R"(
.....##########.....
.##################.
)");
    const DotGrid horse = readDotDrawing(R"(
.#......
###.....
..#####.
.#.....#
)");
    const int stands[] = {0, 12};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 4; ++f) {
        DotGrid frame = blankFrame(20);
        stamp(frame, roof, 0);
        // Dark dots sit four columns apart and shift one column a frame, so four frames bring the
        // pattern round.
        for (int x = 1 + f; x < 19; x += 4) darken(frame, x, 1);  // the lights chase round
        line(frame, 9, 2, 9, 6);
        line(frame, 10, 2, 10, 6);
        for (int i = 0; i < 2; ++i) {
            const int x = stands[i];
            // Integer division holds each height for two frames, and adding i keeps the horses
            // opposite: tops 2 and 3, then 3 and 2.
            const int top = 2 + (f / 2 + i) % 2;  // up and down on its pole
            // The pole stops just above the horse's back, which is at row top + 2.
            line(frame, x + 4, 2, x + 4, top + 1);
            stamp(frame, horse, x, top);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> pingPong() {
    // The ball's path: over the net, a bounce, to the other bat and back.
    const int path[23][2] = {{1, 3}, {2, 2},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 2},  {8, 3},
                             {9, 4}, {10, 5}, {11, 4}, {12, 3}, {13, 3}, {12, 2}, {11, 1}, {10, 1},
                             {9, 1}, {8, 1},  {7, 2},  {6, 3},  {5, 4},  {4, 5},  {3, 4}};
    std::vector<DotGrid> frames;
    for (const auto& ball : path) {
        DotGrid frame = blankFrame(15);
        line(frame, 2, 6, 12, 6);  // the table and its net
        line(frame, 7, 4, 7, 5);
        // A bat centres on the ball's row while the ball is within three columns of it, and
        // otherwise waits at rows 2 to 4.
        const int leftBat = ball[0] <= 3 ? ball[1] - 1 : 2;
        const int rightBat = ball[0] >= 11 ? ball[1] - 1 : 2;
        line(frame, 0, leftBat, 0, leftBat + 2);
        line(frame, 14, rightBat, 14, rightBat + 2);
        light(frame, ball[0], ball[1]);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> football() {
    const std::vector<DotGrid> ball = readDotSheet(R"(
.##.  ..#.
####  .###
.##.  .##.
)");
    const DotGrid posts = readDotDrawing(R"(
#...#
#...#
#...#
#...#
#####
..#..
..#..
)");
    // The ball passes between the uprights at (28, 1), its rows 1 to 3 clearing the crossbar on
    // row 4. At (31, 2) it reaches past the 33-column frame, so this relies on stamp leaving out
    // dots beyond the edge.
    const int path[9][2] = {{0, 4},  {4, 2},  {8, 1},  {12, 0}, {16, 0},
                            {20, 0}, {24, 1}, {28, 1}, {31, 2}};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 9; ++f) {
        DotGrid frame = blankFrame(33);
        stamp(frame, posts, 27);
        stamp(frame, ball[static_cast<size_t>(f % 2)], path[f][0], path[f][1]);
        if (f == 0) line(frame, 0, 6, 3, 6);  // the tee
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> basketball() {
    const DotGrid ball = readDotDrawing(R"(
.#.
###
.#.
)");
    const DotGrid hoop = readDotDrawing(R"(
.....#
.....#
######
#.#.##
.#.#.#
)");
    const DotGrid stretchedNet = readDotDrawing(R"(
.....#
.....#
######
#...##
.#.#.#
.#.#..
)");
    // A row of -1 puts the ball's top row above the frame at the peak of the throw. The ball then
    // drops through the rim on row 2 and bounces away to the left.
    const int path[9][2] = {{0, 4},  {3, 2},  {6, 0},  {9, -1}, {12, -1},
                            {14, 0}, {14, 2}, {14, 4}, {11, 4}};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 9; ++f) {
        DotGrid frame = blankFrame(19);
        // In frame 7 the ball has just come out below the rim, so the net hangs a row lower.
        stamp(frame, f == 7 ? stretchedNet : hoop, 13);
        stamp(frame, ball, path[f][0], path[f][1]);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> bicycle() {
    const DotGrid bike = readDotDrawing(R"(
.....###..#....
......#..#.....
......#####....
.....#...#.....
....#.#...#....
......#........
...............
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 16; ++f) {
        DotGrid frame = blankFrame(15);
        // Sixteen steps of an eighth of pi make one full turn, shared by both wheels and the crank
        // so they move together.
        const double turn = f * PI / 8;
        for (double cx : {2.5, 11.5}) {
            ring(frame, cx, 4.2, 2.3);
            spokes(frame, cx, 4.2, 1.6, 2, turn);
        }
        stamp(frame, bike, 0);
        spokes(frame, 6, 4, 1.4, 2, turn);  // the pedal crank
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> fan() {
    // A desk fan from the front: the round guard on its stem and foot, the blades inside turning
    // from across to crossed and back, and the breeze it blows away to the right.
    const DotGrid stand = readDotDrawing(R"(
.#####.
#.....#
#.....#
#.....#
.#####.
...#...
.#####.
)");
    const std::vector<DotGrid> blades = readDotSheet(R"(
#.#  ...
.#.  ###
#.#  ...
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 24; ++f) {
        DotGrid frame = blankFrame(10);
        stamp(frame, stand, 0);
        stamp(frame, blades[static_cast<size_t>(f % 2)], 2, 1);
        const int puff = f % 2;
        light(frame, 8 + puff, 1), light(frame, 9 - puff, 2), light(frame, 8 + puff, 3);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

// The numbers are places in the library's range of 1 to 100, and the third argument is the speed,
// which the record format limits to 2, 3 or 4 for animations.
void shelveMusicAndToys(PictureShelf& shelf) {
    shelf.animation(34, "Sixteenth Note", 4, sixteenthNote());
    shelf.animation(35, "Eighth Note", 3, eighthNote());
    shelf.animation(39, "Trumpet", 2, trumpet());
    shelf.animation(40, "Pinwheel", 4, pinwheel());
    shelf.animation(59, "Carousel", 2, carousel());
    shelf.animation(71, "Ping-pong", 4, pingPong());
    shelf.animation(74, "Football", 3, football());
    shelf.animation(75, "Basketball", 3, basketball());
    shelf.animation(86, "Bicycle", 4, bicycle());
    shelf.animation(91, "Fan", 4, fan());
}

}  // namespace gm::data
