/*
 * Labels, value words and prompts for the graphic editor, matched to the places in the header: a
 * label's length decides where its value starts, so a changed length shifts the value.
 */
#include "data/graphic_editor_texts.h"

namespace gm::data {

// Fifteen characters from column 0 put the value at column 15, which leaves three cells before the
// ROW label at column 18.
const std::string_view FIELD_NUMBER_LABEL = "FIELD NUMBER - ";
const std::string_view CURSOR_ROW_LABEL = "ROW - ";
const std::string_view CURSOR_COLUMN_LABEL = "COLUMN - ";
const std::string_view SPEED_LABEL = "SPEED - ";
const std::string_view SIZE_LABEL = "SIZE - ";
const std::string_view SIZE_TIMES = "x ";
const std::string_view MODE_LABEL = "MODE - ";
// Padded to six characters each, so that SLIM or WIDE printed over NORMAL leaves none of its
// letters behind.
const std::array<std::string_view, 3> MODE_TEXTS = {"NORMAL", "SLIM  ", "WIDE  "};
const std::string_view INSERT_LABEL = "INSERT - ";
const std::array<std::string_view, 3> INSERT_TEXTS = {"CHAR", "UNIQ", "PIX "};
const std::string_view FONT_LABEL = "FONT - ";
const std::string_view STANDARD_FONT_NAME = "STANDARD";

// Forty columns a line.
const std::array<std::string_view, 7> KEY_SUMMARY = {
    "F1  - Help            F7  - Copy next   ", "F2  - Next field      F8  - Clear field ",
    "F3  - Shadow field    F9  - Copy invert ", "F4  - Delete field    F10 - Camera      ",
    "F5  - Save & exit     F11 - Library     ", "F6  - Insert field    F12 - Fonts       ",
    "     ESC - Exit w/o change or save",
};

const std::string_view SIZE_QUESTION_TWO_LINES =
    "    Enter desired size (1 for 7 or 2 for 16 high) - ";
const std::string_view SIZE_QUESTION_THREE_LINES =
    "Enter desired size (1 for 7, 2 for 16, or 3 for 24 high) - ";

const std::string_view PREVIEW_NUMBER_LABEL = "User graphic number - ";
const std::array<std::string_view, 3> PREVIEW_SELECT_LINES = {
    "Select - ",
    "ESCAPE - To exit review",
    "F2   - To edit graphic",
};

const std::string_view OLD_NAME_LABEL = "Old - ";
// The spaces run on past column 24, where the name is typed, so printing the label also blanks the
// start of the input field.
const std::string_view NEW_NAME_LABEL = "New -          ";

}  // namespace gm::data
