// The message editor's texts.

#include "data/message_editor_screen.h"

namespace gm::data {

// Defines the editor's fixed texts, padded so that one overwrites another completely: the six
// blanks match "Insert", and the three mode texts are each eleven characters long.
const std::string_view EDITOR_NAME_LABEL = "NAME - ";
const std::string_view EDITOR_INSERT_LABEL = "Insert";
const std::string_view EDITOR_INSERT_BLANK = "      ";
const std::string_view CREATE_MODE_TEXT = "CREATE MODE";
const std::string_view EDIT_MODE_TEXT = "EDIT MODE  ";
const std::string_view REVIEW_MODE_TEXT = "REVIEW MODE";

const KeyLegend EDITING_LEGEND = {" F1 - Help Screen   ESC - Exit w/o save ", " F5 - Save changes"};
// The upper line is padded to the full 40 columns.
const KeyLegend REVIEW_LEGEND = {" F2 - Edit          ESC - Exit          ",
                                 " F4 - Recreate      F9 - Send immediate"};

}  // namespace gm::data
