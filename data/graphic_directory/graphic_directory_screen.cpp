/*
 * Fixed parts of the user graphics list as constant data: the records that paint its title, column
 * heads, ten placeholder rows and key line, and the text for a row with no graphic, while a row's
 * own values have their columns in GraphicRow.
 */
#include "data/graphic_directory_screen.h"

namespace gm::data {

namespace {

using console::ScreenRecord;

constexpr std::uint8_t kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kYellow = 14, kWhite = 15;

using console::kBlankRow;
using console::kRule;

// The column heads, joined by lines of C4h.
constexpr std::string_view kHeads =
    "NUM \xC4\xC4\xC4 NAME \xC4\xC4\xC4\xC4\xC4\xC4 DATE \xC4\xC4\xC4 TIME \xC4 FIELDS \xC4 "
    "LENGTH \xC4 SPEED \xC4 SIZE";
// Printed from column 6, 66 characters end at column 71, inside an 80-column row.
static_assert(kHeads.size() == 66);

// Covers columns 6-12 with its dash at column 11. A clear from kDefinedClear (13) leaves that dash
// standing, one from kUndefinedClear (9) wipes it.
constexpr std::string_view kEmptyRow = "     - ";

constexpr ScreenRecord kUserGraphicsScreen[] = {
    {0, 30, kLightCyan, 0, "USER DEFINED GRAPHICS"},
    {4, 6, kLightGreen, 0, kHeads},
    {6, 6, kYellow, 0, kEmptyRow},
    {7, 6, kYellow, 0, kEmptyRow},
    {8, 6, kYellow, 0, kEmptyRow},
    {9, 6, kYellow, 0, kEmptyRow},
    {10, 6, kYellow, 0, kEmptyRow},
    {11, 6, kYellow, 0, kEmptyRow},
    {12, 6, kYellow, 0, kEmptyRow},
    {13, 6, kYellow, 0, kEmptyRow},
    {14, 6, kYellow, 0, kEmptyRow},
    {15, 6, kYellow, 0, kEmptyRow},
    {16, 0, kYellow, 0, kBlankRow},
    {21, 0, kLightRed, 0, kBlankRow},
    {22, 0, kWhite, 0, kRule},
    {23, 1, kLightCyan, 0,
     "F2-Enter/Edit   F4-delete   PgUp/PgDn-other pix set   ESC-Return to main menu"},
};

}  // namespace

const console::ScreenRecordList USER_GRAPHICS_SCREEN = kUserGraphicsScreen;

const std::string_view GRAPHIC_NOT_DEFINED_TEXT =
    "*** not defined ***   - - - - - - - - - - - - - - - - - - -";

}  // namespace gm::data
