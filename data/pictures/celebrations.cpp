// Celebrations, all animated: firecracker, Santa's sleigh, bells, birthday cake, champagne,
// playing cards and exclamation marks.

#include <cmath>
#include <numbers>

#include "picture_art.h"

namespace gm::data {
namespace {

// Builds eight animations as lists of dot frames and hands them to the picture shelf. A builder
// reads its shapes from character drawings, composes each frame from them, and appends the frames
// in playing order. Motion comes from moving a shape, shearing it, or choosing another pose. The
// builders are independent of each other except for the two bell pictures, which share swungBell
// and one stored bell drawing. shelveCelebrations runs each builder once and supplies the
// picture's number and name.
std::vector<DotGrid> firecracker() {
    const DotGrid cracker = readDotDrawing(R"(
........
........
########
#.##.###
########
........
........
)");
    // The fuse from the cracker's end to its tip; it burns from the tip.
    const int fuse[][2] = {{8, 3},  {9, 2},  {10, 2}, {11, 3}, {12, 4},
                           {13, 4}, {14, 3}, {15, 2}, {16, 2}};
    // Must equal the number of points in fuse, and BURNING_FRAMES must not exceed it, or tip would
    // go below 0.
    constexpr int FUSE_LENGTH = 9;
    constexpr int BURNING_FRAMES = 7;
    std::vector<DotGrid> frames;
    for (int f = 0; f < BURNING_FRAMES; ++f) {
        DotGrid frame = blankFrame(20);
        stamp(frame, cracker, 0);
        // Runs from 8 down to 2. Only the points before the tip are lit, so the fuse shortens by
        // one dot a frame and the spark surrounds a dark centre.
        const int tip = FUSE_LENGTH - 1 - f;
        for (int i = 0; i < tip; ++i) light(frame, fuse[i][0], fuse[i][1]);
        const int x = fuse[tip][0];
        const int y = fuse[tip][1];
        // The spark flickers between a cross and a saltire, with a stray spark flying off.
        if (f % 2 == 0) {
            light(frame, x - 1, y - 1), light(frame, x + 1, y - 1);
            light(frame, x - 1, y + 1), light(frame, x + 1, y + 1);
            light(frame, x + 2, y - 2);
        } else {
            light(frame, x, y - 1), light(frame, x, y + 1);
            light(frame, x - 1, y), light(frame, x + 1, y);
            light(frame, x + 3, y + 1);
        }
        frames.push_back(frame);
    }
    // The bang: a flash, then rays flying out, then the last sparks falling.
    auto burst = [](double from, double to, int fall, bool sparse) {
        DotGrid frame = blankFrame(20);
        for (int ray = 0; ray < 12; ++ray) {
            // Twelve rays 30 degrees apart; the extra 0.2 radians turns them all so that none lies
            // exactly along a row or column.
            const double angle = ray * std::numbers::pi / 6 + 0.2;
            for (double t = from; t <= to; t += 1.0) {
                // Drops every other ray, leaving six.
                if (sparse && ray % 2 == 1) continue;
                // The centre (5, 3) is that of the flash drawing, and columns are stretched by
                // 1.6. Ray 0 at t = 3 lands on column 10, row 4. Long rays leave the frame, for
                // example to column -6 at t = 7, so light has to accept such positions.
                light(frame, static_cast<int>(std::lround(5 + t * 1.6 * std::cos(angle))),
                      static_cast<int>(std::lround(3 + t * std::sin(angle))) + fall);
            }
        }
        return frame;
    };
    frames.push_back(readDotDrawing(R"(
...#....#...........
.#..#..#..#.........
..#######...........
###########.........
..#######...........
.#..#..#..#.........
...#....#...........
)"));
    frames.push_back(burst(1, 3, 0, false));
    // Each burst starts at the radius where the one before ended, so the rays seem to travel
    // outwards.
    frames.push_back(burst(3, 5, 0, false));
    frames.push_back(burst(5, 7, 0, false));
    frames.push_back(burst(7, 8, 1, true));
    return frames;
}

std::vector<DotGrid> santasSleigh() {
    const std::vector<DotGrid> reindeer = readDotSheet(R"(
#.#.........  #.#.........  #.#.........
.##.........  .##.........  .##.........
####.......#  ####.......#  ####.......#
..##########  ..##########  ..##########
...#########  ...#########  ...#########
..#.......#.  ...#.#..#.#.  ....#...#...
.#.........#  ...#.#..#.#.  .....#.#....
)");
    const DotGrid sleigh = readDotDrawing(R"(
......##..........
.....####...###...
......##...#####..
#....#####.#####..
.################.
#.##############..
.################.
)");
    std::vector<DotGrid> frames;
    for (int f = 0; f < 6; ++f) {
        DotGrid frame = blankFrame(58);
        line(frame, 10, 3, 40, 3);  // the reins
        for (int i = 0; i < 3; ++i) {
            // Each animal is one pose ahead of its left neighbour: frame 0 shows poses 0, 1, 2 and
            // frame 1 shows 1, 2, 0. They are 12 wide and 14 apart, ending at column 39, just
            // before the sleigh.
            paste(frame, reindeer[static_cast<size_t>((f + i) % 3)], 14 * i);
        }
        paste(frame, sleigh, 40);
        frames.push_back(frame);
    }
    return frames;
}

// Reads the drawing once and returns a reference to the stored copy, which both bell pictures use.
const DotGrid& bellShape() {
    static const DotGrid bell = readDotDrawing(R"(
.....#.....
....###....
...#####...
...#####...
..#######..
..#######..
.....#.....
)");
    return bell;
}

// The bell swung about its hanger; at the ends of the swing the clapper strikes and a
// "ding" shows beside the lip.
DotGrid swungBell(double swing, bool ding) {
    // Sheared about row 0, so the hanger stays put while the lip moves.
    DotGrid bell = sheared(bellShape(), swing, 0);
    if (ding) {
        const int side = swing > 0 ? 10 : 0;
        light(bell, side, 3), light(bell, side, 5);
    }
    return bell;
}

std::vector<DotGrid> singleBell() {
    std::vector<DotGrid> frames;
    // One full swing there and back. The list stops short of a second -0.4, so a repeat does not
    // double that frame. Only the two extremes exceed 0.3 and ding.
    for (double swing : {-0.4, -0.15, 0.15, 0.4, 0.15, -0.15}) {
        frames.push_back(swungBell(swing, std::abs(swing) > 0.3));
    }
    return frames;
}

std::vector<DotGrid> ringingBells() {
    const DotGrid bow = readDotDrawing(R"(
#.#
###
#.#
.#.
#.#
)");
    std::vector<DotGrid> frames;
    const double swings[] = {-0.4, -0.15, 0.15, 0.4, 0.15, -0.15};
    for (int f = 0; f < 12; ++f) {
        const double swing = swings[f % 6];
        DotGrid frame = blankFrame(25);
        stamp(frame, swungBell(swing, std::abs(swing) > 0.3), 0);
        // The opposite swing makes this bell mirror the first. The bells take columns 0-10 and
        // 14-24, and the bow fills 11-13 between them.
        stamp(frame, swungBell(-swing, std::abs(swing) > 0.3), 14);
        stamp(frame, bow, 11);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> birthdayCake() {
    const DotGrid cake = readDotDrawing(R"(
...........
...........
.#...#...#.
###########
#.#.#.#.#.#
###########
###########
)");
    // A flame over a candle: tall, leaning left, leaning right, low.
    const std::vector<DotGrid> flames = readDotSheet(R"(
.#.  #..  ..#  ...
.#.  .#.  .#.  .#.
)");
    // One row per frame, one flame index per candle. No candle keeps the same flame in two
    // successive rows, nor from the last row to the first; keep that when editing, or a flame will
    // seem to freeze.
    const int flicker[8][3] = {{0, 1, 2}, {1, 0, 0}, {2, 3, 1}, {0, 2, 0},
                               {1, 0, 3}, {3, 1, 2}, {0, 2, 0}, {2, 0, 1}};
    std::vector<DotGrid> frames;
    for (const auto& candles : flicker) {
        DotGrid frame = cake;
        for (int c = 0; c < 3; ++c) {
            // Flames are three wide, so steps of 4 put their middles at columns 1, 5 and 9, over
            // the candles.
            stamp(frame, flames[static_cast<size_t>(candles[c])], 4 * c);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> champagne() {
    const DotGrid flute = readDotDrawing(R"(
#.#
###
###
.#.
.#.
.#.
###
)");
    // How far the rims lean together; at 2 they touch.
    const int lean[] = {0, 1, 2, 2, 2, 2, 1, 0};
    std::vector<DotGrid> frames;
    for (int f = 0; f < 8; ++f) {
        DotGrid frame = blankFrame(10);
        DotGrid left = blankFrame(10);
        DotGrid right = blankFrame(10);
        stamp(left, flute, 0);
        stamp(right, flute, 7);
        // The shear pivots on the foot in row 6, so the rim six rows above moves by lean[f]
        // columns. At 2 the left rim goes from columns 0-2 to 2-4 and the right from 7-9 to 5-7.
        stamp(frame, sheared(left, -lean[f] / 6.0, 6), 0);
        stamp(frame, sheared(right, lean[f] / 6.0, 6), 0);
        if (f == 3 || f == 4) {  // the clink rings out
            const int far = f - 3;
            light(frame, 1 - far, 0), light(frame, 0, 2 - far);
            light(frame, 8 + far, 0), light(frame, 9, 2 - far);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<DotGrid> cards() {
    const DotGrid back = readDotDrawing(R"(
#######
##.#.##
#.#.#.#
##.#.##
#.#.#.#
##.#.##
#######
)");
    const DotGrid face = readDotDrawing(R"(
#######
#.....#
#.....#
#.....#
#.....#
#.....#
#######
)");
    const std::vector<DotGrid> suits = readDotSheet(R"(
.#.#.  ..#..  ..#..  ..#..
#####  .###.  .###.  .###.
#####  #####  #.#.#  #####
.###.  .###.  #####  ..#..
..#..  ..#..  ..#..  .###.
)");
    constexpr int CARDS = 4;
    // Left edges of the dealt cards. They are 7 wide, so the last one ends at column 39, the
    // frame's edge.
    const int spot[CARDS] = {10, 18, 26, 33};
    // Draws the resting state with the deck and the first `dealt` cards face up; the moving card
    // is added by the loop below.
    auto table = [&](int dealt) {
        DotGrid frame = blankFrame(40);
        line(frame, 8, 1, 8, 6);  // the edges of the deck under its top card
        line(frame, 9, 2, 9, 6);
        stamp(frame, back, 0);
        for (int c = 0; c < dealt; ++c) {
            DotGrid card = face;
            stamp(card, suits[static_cast<size_t>(c)], 1, 1);
            paste(frame, card, spot[c]);
        }
        return frame;
    };
    std::vector<DotGrid> frames;
    for (int c = 0; c < CARDS; ++c) {
        for (int step = 1; step <= 2; ++step) {  // the card slides over, face down
            DotGrid frame = table(c);
            // Multiplying before the integer division matters: for spot 18 the stops are 6 and 12,
            // whereas step / 3 alone would be 0.
            paste(frame, back, spot[c] * step / 3);
            frames.push_back(frame);
        }
        frames.push_back(table(c + 1));  // and lands face up
    }
    // With the landing frame, the full table is shown for three frames.
    frames.push_back(table(CARDS));
    frames.push_back(table(CARDS));
    return frames;
}

std::vector<DotGrid> exclamation() {
    const DotGrid mark = readDotDrawing(R"(
##
##
##
##
##
..
##
)");
    constexpr int MARKS = 3;
    std::vector<DotGrid> frames;
    // Draws `marks` complete marks and, if risingRows is above 0, the next one showing only its
    // top risingRows rows. With 1 it is stamped at row 6, so this counts on stamp dropping the
    // rows below the frame.
    auto upTo = [&](int marks, int risingRows) {
        DotGrid frame = blankFrame(12);
        for (int m = 0; m < marks; ++m) stamp(frame, mark, 1 + 4 * m);
        if (risingRows > 0) stamp(frame, mark, 1 + 4 * marks, 7 - risingRows);
        return frame;
    };
    for (int m = 0; m < MARKS; ++m) {
        for (int rows = 1; rows <= 7; ++rows) frames.push_back(upTo(m, rows));
    }
    // Two blinks, each dark and then lit, so the animation ends with the three marks showing.
    for (int blink = 0; blink < 2; ++blink) {
        frames.push_back(blankFrame(12));
        frames.push_back(upTo(MARKS, 0));
    }
    return frames;
}

}  // namespace

// Numbers and names must agree with the entries on the contents pages, which are separate
// hand-written text.
void shelveCelebrations(PictureShelf& shelf) {
    shelf.animation(19, "Firecracker", 2, firecracker());
    shelf.animation(26, "Santa's Sleigh", 3, santasSleigh());
    shelf.animation(29, "Single Bell", 3, singleBell());
    shelf.animation(37, "Birthday Cake", 3, birthdayCake());
    shelf.animation(53, "Champagne", 3, champagne());
    shelf.animation(66, "cards", 2, cards());
    shelf.animation(72, "Ringing bells", 3, ringingBells());
    shelf.animation(78, "Exclamation", 3, exclamation());
}

}  // namespace gm::data
