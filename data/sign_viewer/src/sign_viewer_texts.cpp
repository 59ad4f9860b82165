/*
 * Holds the wording for the virtual sign's viewer as plain text with no closing "$", to be drawn
 * in 40-column rows.
 */
#include "sign_viewer/sign_viewer_texts.h"

namespace gm::data {

// The trailing blank keeps the number that follows off the word.
const std::string_view SIGN_VIEWER_SIGN_LABEL = "SIGN ";
const std::string_view SIGN_VIEWER_LIT = "LIT";
const std::string_view SIGN_VIEWER_DARK = "DARK";
const std::string_view SIGN_VIEWER_IMMEDIATE = "IMMEDIATE";
const std::string_view SIGN_VIEWER_NOTHING_HELD = "HOLDS NOTHING";
const std::string_view SIGN_VIEWER_NO_SEQUENCE = "NO SEQUENCE RUNS";
const std::string_view SIGN_VIEWER_NO_MESSAGES = "HOLDS NONE OF ITS MESSAGES";
// At 35 characters the longest here, inside the 40-column row.
const std::string_view SIGN_VIEWER_NOT_IN_DIRECTORY = "HAS NO NUMBER IN THE SIGN DIRECTORY";
const std::string_view SIGN_VIEWER_NOT_CABLED = "IS NOT CABLED: SIGNS 1 AND 2 ARE";
const std::string_view SIGN_VIEWER_LEGEND = "ESC OR F10 ENDS";

}  // namespace gm::data
