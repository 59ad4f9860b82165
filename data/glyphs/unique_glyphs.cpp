// The unique (alternate) character set, codes 80h-FFh: boxed inverse characters, dark strokes
// in a lit box. Each drawing here is the five rows of dark strokes inside the box; the lit
// frame of one dot all round is added when the table is assembled. The set mirrors the
// standard one: boxed bold digits at 90h-99h, boxed capitals at C1h-DAh, boxed narrow capitals
// at E1h-FAh, boxed thin digits at B0h-B9h and decorated punctuation and symbols around them.

#include "glyph_art.h"

namespace gm::data {
namespace {

// 81h N with tilde, 82h bold N with tilde.
constexpr std::string_view N_TILDES = R"(
.##.#  .##..#
#..#.  #..##.
##..#  ###.##
#.#.#  ######
#..##  ##.###
)";

// 90h-99h boxed bold digits (90h is also the boxed capital O).
constexpr std::string_view BOXED_BOLD_DIGITS = R"(
.####.  .##.  .####.  #####.  ##..##
##..##  ###.  ##..##  ....##  ##..##
##..##  .##.  ..###.  ..###.  ######
##..##  .##.  .##...  ....##  ....##
.####.  ####  ######  #####.  ....##

######  .####.  ######  .####.  .####.
##....  ##....  ....##  ##..##  ##..##
#####.  #####.  ...##.  .####.  .#####
....##  ##..##  ..##..  ##..##  ....##
#####.  .####.  ..##..  .####.  .####.
)";

// A1h "!", A2h apostrophe (also the double quote), A3h "#", A4h "$", A5h "%", A6h "&".
constexpr std::string_view DECORATED_A1 = R"(
..##..  ..##..  .#...#.  .####  ##...#  .##...
..##..  ..##..  #######  #.#..  ##..#.  #..#..
..##..  ...#..  .#...#.  .###.  ..##..  .##..#
......  ..#...  #######  ..#.#  .#..##  #..##.
..##..  ......  .#...#.  ####.  #...##  .##..#
)";

// A8h "(", A9h ")", AAh "*", ABh "+", ACh comma (also the full stop), ADh "-".
constexpr std::string_view DECORATED_A8 = R"(
..##.  .##..  #.##.#  ..##..  ....  ......
.##..  ..##.  .####.  ..##..  ....  ......
.##..  ..##.  ######  ######  ....  ######
.##..  ..##.  .####.  ..##..  .##.  ......
..##.  .##..  #.##.#  ..##..  .##.  ......
)";

// AFh "/", B0h-B9h boxed thin digits (B0h is also the boxed narrow "o").
constexpr std::string_view SLASH_AND_BOXED_THIN_DIGITS = R"(
....##  .##.  ..#.  .##.  ###.  #..#  ####
...##.  #..#  .##.  #..#  ...#  #..#  #...
..##..  #..#  ..#.  ..#.  .##.  ####  ###.
.##...  #..#  ..#.  .#..  ...#  ...#  ...#
##....  .##.  .###  ####  ###.  ...#  ###.

.##.  ####  .##.  .##.
#...  ...#  #..#  #..#
###.  ..#.  .##.  .###
#..#  .#..  #..#  ...#
.##.  .#..  .##.  .##.
)";

// BCh "<" arrow, BDh "=", BEh ">" arrow, BFh "?", C0h "@", C1h-CEh boxed capitals A-N.
constexpr std::string_view DECORATED_BC_AND_BOXED_A_TO_N = R"(
..#...  ......  ...#..  .####.  .#####.
.##...  ######  ...##.  ##..##  #.....#
######  ......  ######  ...##.  #.###.#
.##...  ######  ...##.  ......  #.#####
..#...  ......  ...#..  ..##..  .#.....

.####.  #####.  .#####  #####.  #####  #####  .#####
##..##  ##..##  ##....  ##..##  ##...  ##...  ##....
######  #####.  ##....  ##..##  ####.  ####.  ##.###
##..##  ##..##  ##....  ##..##  ##...  ##...  ##..##
##..##  #####.  .#####  #####.  #####  ##...  .####.

##..##  ####  ....##  ##..##  ##...  ##...##  ##..##
##..##  .##.  ....##  ##.##.  ##...  ###.###  ###.##
######  .##.  ....##  ####..  ##...  ##.#.##  ######
##..##  .##.  ##..##  ##.##.  ##...  ##...##  ##.###
##..##  ####  .####.  ##..##  #####  ##...##  ##..##
)";

// D0h-DAh boxed capitals P-Z, DBh a boxed heart.
constexpr std::string_view BOXED_P_TO_Z_AND_HEART = R"(
#####.  .####.  #####.  .#####  ######  ##..##
##..##  ##..##  ##..##  ##....  ..##..  ##..##
#####.  ##..##  #####.  .####.  ..##..  ##..##
##....  ##.##.  ##.##.  ....##  ..##..  ##..##
##....  .##.##  ##..##  #####.  ..##..  .####.

##..##  ##...##  ##..##  ##..##  ######  .##.##.
##..##  ##...##  .####.  .####.  ...##.  #######
##..##  ##.#.##  ..##..  ..##..  ..##..  .#####.
.####.  #######  .####.  ..##..  .##...  ..###..
..##..  .##.##.  ##..##  ..##..  ######  ...#...
)";

// DEh "^" up arrow, DFh "_", E0h down arrow, E1h-EEh boxed narrow capitals a-n.
constexpr std::string_view DECORATED_DE_AND_BOXED_A_TO_N = R"(
...#...  ......  ..###..  .##.  ###.  .###  ###.  ####
..###..  ......  #######  #..#  #..#  #...  #..#  #...
.#####.  ......  .#####.  ####  ###.  #...  #..#  ###.
#######  ......  ..###..  #..#  #..#  #...  #..#  #...
..###..  ######  ...#...  #..#  ###.  .###  ###.  ####

####  .###  #..#  .###.  ...#  #..#  #...  #...#  #...#
#...  #...  #..#  ..#..  ...#  #.#.  #...  ##.##  ##..#
###.  #.##  ####  ..#..  ...#  ##..  #...  #.#.#  #.#.#
#...  #..#  #..#  ..#..  #..#  #.#.  #...  #...#  #..##
#...  .##.  #..#  .###.  .##.  #..#  ####  #...#  #...#
)";

// F0h-FAh boxed narrow capitals p-z, FBh a boxed face.
constexpr std::string_view BOXED_P_TO_Z_AND_FACE = R"(
###.  .##.  ###.  .###  #####  #..#
#..#  #..#  #..#  #...  ..#..  #..#
###.  #..#  ###.  .##.  ..#..  #..#
#...  #.#.  #.#.  ...#  ..#..  #..#
#...  .#.#  #..#  ###.  ..#..  .##.

#...#  #...#  #..#  #...#  ####  .#...#.
#...#  #...#  #..#  .#.#.  ...#  .#...#.
#...#  #.#.#  .##.  ..#..  .##.  .......
.#.#.  #.#.#  #..#  ..#..  #...  #.....#
..#..  .#.#.  #..#  ..#..  ####  .#####.
)";

// FEh: the fraction sign one half.
constexpr std::string_view BOXED_FRACTION = R"(
#...#..
#..#...
#.#.##.
.#...#.
#...###
)";

constexpr GlyphSheet SHEETS[] = {
    {0x81, N_TILDES},
    {0x90, BOXED_BOLD_DIGITS},
    {0xA1, DECORATED_A1},
    {0xA8, DECORATED_A8},
    {0xAF, SLASH_AND_BOXED_THIN_DIGITS},
    {0xBC, DECORATED_BC_AND_BOXED_A_TO_N},
    {0xD0, BOXED_P_TO_Z_AND_HEART},
    {0xDE, DECORATED_DE_AND_BOXED_A_TO_N},
    {0xF0, BOXED_P_TO_Z_AND_FACE},
    {0xFE, BOXED_FRACTION},
};

}  // namespace

std::span<const GlyphSheet> uniqueGlyphSheets() {
    return SHEETS;
}

}  // namespace gm::data
