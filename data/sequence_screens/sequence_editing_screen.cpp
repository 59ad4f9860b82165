// The SEQUENCE EDITING screen: title, the labels of DATE, TIME and SIGN with their yellow field
// records, the MESSAGE SEQUENCE band over the yellow message rows, the light red status line, a
// rule, the key legend, and the FIELD FORMATS box in black on cyan.

#include "data/sequence_screens.h"

namespace gm::data {

namespace {

using console::ScreenRecord;

constexpr std::uint8_t kBlack = 0, kLightGrey = 7, kBlue = 9, kLightCyan = 11, kLightRed = 12,
                       kYellow = 14, kWhite = 15;
constexpr std::uint8_t kBoxRow = 2, kBoxColumn = 46;

constexpr std::string_view kLegend =
    "      <CR> - Select next field                                                  "
    "      F5 - Enter new sequence data              ESC - Exit without any changes  ";
static_assert(kLegend.size() == 160);

// Each row of the box: a blank, a frame character, 28 characters, a frame character, a blank.
constexpr std::string_view kBox[] = {
    " \xC9\xCD\xCD\xCD\xCD\xCD\xCD FIELD FORMATS \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB ",
    " \xBA                            \xBA ",
    " \xBA DATE - MM/DD  -or-         \xBA ",
    " \xBA        ON  -or-  OFF  -or- \xBA ",
    " \xBA        day - (MON TUE WED  \xBA ",
    " \xBA           THU FRI SAT SUN) \xBA ",
    " \xBA TIME - hh:mm (24 hour)     \xBA ",
    " \xBA SIGN - x or xx (1-20)      \xBA ",
    " \xBA MESSAGES - Valid names not \xBA ",
    " \xBA   over 8 characters with   \xBA ",
    " \xBA   comma or space seperator \xBA ",
    " \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xBC ",
};
static_assert(std::size(kBox) == 12);
constexpr bool boxRowsAre32() {
    for (std::string_view row : kBox)
        if (row.size() != 32) return false;
    return true;
}
static_assert(boxRowsAre32());

constexpr ScreenRecord boxRow(std::uint8_t k) {
    // Background 11 shows as cyan: backgrounds 8-15 show as 0-7.
    return {static_cast<std::uint8_t>(kBoxRow + k), kBoxColumn, kBlack, kLightCyan, kBox[k]};
}

constexpr ScreenRecord kSequenceEditingScreen[] = {
    {0, 32, kLightCyan, 0, "SEQUENCE EDITING"},
    {4, 10, kWhite, kBlue, " DATE - "},
    {4, 19, kYellow, 0, "       "},
    {6, 10, kWhite, kBlue, " TIME - "},
    {6, 19, kYellow, 0, "       "},
    {8, 10, kWhite, kBlue, " SIGN - "},
    {8, 19, kYellow, 0, "    "},
    {14, 0, kWhite, kBlue, " - - - - MESSAGE SEQUENCE - - - - "},
    {15, 0, kLightGrey, 0, console::kRule},
    {16, 0, kYellow, 0, console::kBlankRow},
    {17, 0, kYellow, 0, console::kBlankRow},
    {18, 0, kYellow, 0, console::kBlankRow},
    {19, 0, kYellow, 0, console::kBlankRow},
    {21, 0, kLightRed, 0, console::kBlankRow},
    {22, 0, kWhite, 0, console::kRule},
    {23, 0, kLightCyan, 0, kLegend},
    boxRow(0),
    boxRow(1),
    boxRow(2),
    boxRow(3),
    boxRow(4),
    boxRow(5),
    boxRow(6),
    boxRow(7),
    boxRow(8),
    boxRow(9),
    boxRow(10),
    boxRow(11),
};

}  // namespace

const console::ScreenRecordList SEQUENCE_EDITING_SCREEN{kSequenceEditingScreen};

}  // namespace gm::data
