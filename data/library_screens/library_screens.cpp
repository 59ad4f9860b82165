/*
 * Supplies the painted background of the library and the font selection screens as two constant
 * record tables. Both are put together from the same pieces, a three-part box, a blank row and a
 * double line, so a change to one of these pieces shows on both screens. The prompts inside the
 * box, the file list and the messages are not part of the tables; their places are in LibraryPlace
 * and have to agree with the rows painted here.
 */
#include "data/library_screens.h"

namespace gm::data {

namespace {

using console::kBlankRow;
using console::ScreenRecord;

constexpr std::uint8_t kLightCyan = 11, kLightRed = 12, kYellow = 14, kWhite = 15;

// The double-line box of the disk prompt, rows 8-13, columns 25-58.
constexpr std::string_view kBoxTop =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";
constexpr std::string_view kBoxSide = "\xBA                                \xBA";
constexpr std::string_view kBoxBottom =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";
// The box spans columns 25-58, which is 34 cells. A piece of another length would put its right
// edge out of line with the others.
static_assert(kBoxTop.size() == 34 && kBoxSide.size() == 34 && kBoxBottom.size() == 34);

// 80 characters and the closing zero of the literal, which C++ requires the array to have room
// for.
constexpr char kDoubleLineChars[81] =
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD";
// The explicit 80 leaves the closing zero out of the view, so it is never painted as a cell.
constexpr std::string_view kDoubleLine(kDoubleLineChars, 80);

// Rows 1, 14-17 and 21 have no record, and rows 8-13 are touched only at columns 25-58; painting
// this table does not clear what stands there. The F4 text fills columns 0-25 of row 24 and the 53
// blanks after it columns 26-78, so the bottom right cell, column 79, is left alone.
constexpr ScreenRecord kLibraryScreen[] = {
    {0, 19, kLightCyan, 0, " --- SPECIAL LIBRARY INPUT SELECTION --- "},
    {2, 0, kYellow, 0, kBlankRow},
    {3, 0, kYellow, 0, kBlankRow},
    {4, 0, kYellow, 0, kBlankRow},
    {5, 0, kYellow, 0, kBlankRow},
    {6, 0, kYellow, 0, kBlankRow},
    {7, 0, kYellow, 0, kBlankRow},
    {8, 25, kWhite, 0, kBoxTop},
    {9, 25, kWhite, 0, kBoxSide},
    {10, 25, kWhite, 0, kBoxSide},
    {11, 25, kWhite, 0, kBoxSide},
    {12, 25, kWhite, 0, kBoxSide},
    {13, 25, kWhite, 0, kBoxBottom},
    {18, 0, kYellow, 0, kBlankRow},
    {19, 0, kLightRed, 0, kBlankRow},  // the message row
    {20, 0, kYellow, 0, kBlankRow},
    {22, 0, kWhite, 0, kDoubleLine},
    {23, 0, kLightCyan, 0,
     "  F2 - Load Library file  F5 - Save to Library  ESC - Return to graphic edit   "},
    {24, 0, kLightCyan, 0, "  F4 - Delete Library File"},
    {24, 26, kLightCyan, 0, kBlankRow.substr(0, 53)},
};

// Same rows and box as the library table; only the title and rows 23 and 24 differ. The double
// line is cut to 79 characters to keep off column 79 of the bottom row here as well.
constexpr ScreenRecord kFontScreen[] = {
    {0, 19, kLightCyan, 0, " --- SPECIAL USER FONT INPUT SELECTION --- "},
    {2, 0, kYellow, 0, kBlankRow},
    {3, 0, kYellow, 0, kBlankRow},
    {4, 0, kYellow, 0, kBlankRow},
    {5, 0, kYellow, 0, kBlankRow},
    {6, 0, kYellow, 0, kBlankRow},
    {7, 0, kYellow, 0, kBlankRow},
    {8, 25, kWhite, 0, kBoxTop},
    {9, 25, kWhite, 0, kBoxSide},
    {10, 25, kWhite, 0, kBoxSide},
    {11, 25, kWhite, 0, kBoxSide},
    {12, 25, kWhite, 0, kBoxSide},
    {13, 25, kWhite, 0, kBoxBottom},
    {18, 0, kYellow, 0, kBlankRow},
    {19, 0, kLightRed, 0, kBlankRow},  // the message row
    {20, 0, kYellow, 0, kBlankRow},
    {22, 0, kWhite, 0, kDoubleLine},
    {23, 0, kLightCyan, 0,
     " F1 - Reset standard font   F2 - Load font file   ESC - Return to graphic edit "},
    {24, 0, kWhite, 0, kDoubleLine.substr(0, 79)},
};

}  // namespace

const console::ScreenRecordList LIBRARY_SCREEN = kLibraryScreen;
const console::ScreenRecordList FONT_SCREEN = kFontScreen;

}  // namespace gm::data
