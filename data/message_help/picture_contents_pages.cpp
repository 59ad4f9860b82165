// The two pages of the picture table of contents, as they stand on the screen (79 characters a
// line). The names are the picture library's; picture 44 is written without the blank after its
// dash.

#include "data/picture_contents_screen.h"

namespace gm::data {

// Holds the two pages of the picture list as finished lines, which no code here formats or checks.
// Numbers run down the columns while the strings run across the screen, so adding or removing a
// picture means moving names between lines. Every line must keep its 79 characters and every cell
// its start at column 0, 20, 40 or 60. A forgotten comma would still compile: it joins two lines,
// moves the later ones up and leaves the last view empty.
const ContentsPage CONTENTS_PAGE_1 = {
    "  1 - Automobile     14 - Skywriter      27 - Snow Flake     40 * Pinwheel     ",
    "  2 - Camp Trailer   15 - Helicopter     28 - Santa's face   41 - Skeleton key ",
    "  3 - Boat Trailer   16 - Jet Plane      29 * Single Bell    42 * Pistol       ",
    "  4 - Semi Truck     17 - Rocket         30 - School Bus     43 - U.S. Flag    ",
    "  5 - Limousine      18 - Flying Saucer  31 - Three Wisemen  44 -Aladdin's Lamp",
    "  6 - Train Engine   19 * Firecracker    32 - Heart          45 - Stars        ",
    "  7 - Train Cars     20 - Donkey         33 - Valentine      46 - Comet        ",
    "  8 - Train Caboose  21 - Elephant       34 * Sixteenth Note 47 - Table & Chair",
    "  9 - Farm Tractor   22 - Terrier Dog    35 * Eighth Note    48 - Garage       ",
    " 10 - Sail Boat      23 - Rabbit         36 - Mug            49 - House        ",
    " 11 - Tug Boat       24 - Fish           37 * Birthday Cake  50 - Hammer       ",
    " 12 - Ship           25 - Bulldozer      38 - Guitar         51 * Telephone    ",
    " 13 - Fishing Boat   26 * Santa's Sleigh 39 * Trumpet        52 * Eyeballs     ",
};

// The 48 pictures fill three columns of 13 and nine lines of the fourth. The end notice has a
// blank number field but a "*" where the animation marker stands, so the marker alone doesn't
// identify a picture. Blanks fill the unused cells to keep the line length.
const ContentsPage CONTENTS_PAGE_2 = {
    " 53 * Champagne      66 * cards          79 * City moon      92 - Wrecker      ",
    " 54 - Skyline        67 * Scissors       80 * Bowl of soup   93 - Baby buggy   ",
    " 55 - Barn           68 - Piggybank      81 - Umbrella       94 * Coffee pot   ",
    " 56 * Construction   69 * Cannon         82 - Anchor         95 * Horse        ",
    " 57 * Typewriter     70 * NASA rocket    83 * Rainman        96 * Dragon       ",
    " 58 - Trophy         71 * Ping-pong      84 * Camera         97 * Duck         ",
    " 59 * Carousel       72 * Ringing bells  85 - INDY car       98 * Stork        ",
    " 60 * Hopping bunny  73 * KILROY         86 * Bicycle        99 * Butterfly    ",
    " 61 * Blinking eyes  74 * Football       87 * Tools         100 * Storm        ",
    " 62 - Padlock        75 * Basketball     88 - Pliers            ** list end ** ",
    " 63 * Tea cup        76 - Bull           89 * Seascape                         ",
    " 64 - Eyeglasses     77 - Pumpkin        90 * Dog cart                         ",
    " 65 - Lightbulb      78 * Exclamation    91 * Fan                              ",
};

}  // namespace gm::data
