/*
 * Lays out the modem and serial screens as record tables for paintScreen. Each record gives row,
 * column, foreground, background and text, and is painted in table order, so a later record wins
 * where two overlap. The kBlankRow records on rows 19 and 21 set the colours that DOS text printed
 * there later takes on.
 */
#include "data/comm_menus.h"

namespace gm::data {

namespace {

using console::kBlankRow;
using console::kRule;
using console::ScreenRecord;

constexpr std::uint8_t kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kYellow = 14, kWhite = 15;

// A column head: corner, " SIGN ", tee, three lines, " NUMBER ", four lines, corner.
constexpr std::string_view kHead = "\xDA SIGN \xC2\xC4\xC4\xC4 NUMBER \xC4\xC4\xC4\xC4\xBF";
// From column 10 the head ends at column 33, just where a 16-character entry starting at column 18
// ends.
static_assert(kHead.size() == 24);

// The numbers must stay in step with SignEntryPlace: entry 14 is the fourth of the right column,
// so row 9, with its text at column 52.
constexpr ScreenRecord kModemScreen[] = {
    {0, 30, kLightCyan, 0, "MODEM COMMUNICATIONS"},
    {4, 10, kLightGreen, 0, kHead},
    {4, 44, kLightGreen, 0, kHead},
    {6, 11, kYellow, 0, "  1 - "},
    {7, 11, kYellow, 0, "  2 - "},
    {8, 11, kYellow, 0, "  3 - "},
    {9, 11, kYellow, 0, "  4 - "},
    {10, 11, kYellow, 0, "  5 - "},
    {11, 11, kYellow, 0, "  6 - "},
    {12, 11, kYellow, 0, "  7 - "},
    {13, 11, kYellow, 0, "  8 - "},
    {14, 11, kYellow, 0, "  9 - "},
    {15, 11, kYellow, 0, " 10 - "},
    {6, 45, kYellow, 0, " 11 - "},
    {7, 45, kYellow, 0, " 12 - "},
    {8, 45, kYellow, 0, " 13 - "},
    {9, 45, kYellow, 0, " 14 - "},
    {10, 45, kYellow, 0, " 15 - "},
    {11, 45, kYellow, 0, " 16 - "},
    {12, 45, kYellow, 0, " 17 - "},
    {13, 45, kYellow, 0, " 18 - "},
    {14, 45, kYellow, 0, " 19 - "},
    {15, 45, kYellow, 0, " 20 - "},
    {19, 0, kLightGreen, 0, kBlankRow},
    {21, 0, kLightRed, 0, kBlankRow},
    {22, 0, kWhite, 0, kRule},
    {23, 14, kLightCyan, 0, "F2 - Edit"},
    {23, 35, kLightCyan, 0, "F9 - Connect to sign"},
    {24, 14, kLightCyan, 0, "F4 - Delete"},
    {24, 35, kLightCyan, 0, "ESC- Return to MAIN Menu"},
};

constexpr ScreenRecord kSerialScreen[] = {
    {0, 30, kLightCyan, 0, "SERIAL COMMUNICATIONS"},
    {4, 0, kLightGreen, 0, kBlankRow},
    {19, 0, kLightGreen, 0, kBlankRow},
    {21, 0, kLightRed, 0, kBlankRow},
    {22, 0, kWhite, 0, kRule},
    {23, 35, kLightCyan, 0, "F9 - Connect to sign"},
    {24, 35, kLightCyan, 0, "ESC- Return to MAIN Menu"},
};

}  // namespace

const console::ScreenRecordList MODEM_COMMUNICATIONS_SCREEN = kModemScreen;
const console::ScreenRecordList SERIAL_COMMUNICATIONS_SCREEN = kSerialScreen;

}  // namespace gm::data
