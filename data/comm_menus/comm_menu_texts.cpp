/*
 * Defines the wording of the communications screens, mostly as fragments that are printed around
 * values known only at run time. Leading and trailing blanks therefore belong to the text: they
 * separate it from the value or indent it. The extern declarations in the header give these
 * constants external linkage, so the include is needed even though nothing else here uses it.
 */
#include "data/comm_menus.h"

namespace gm::data {

// Padded to the full 16 characters of an entry, so it covers a longer name shown there before.
const std::string_view UNASSIGNED_ENTRY_TEXT = "unassigned      ";

const std::string_view SIGN_DELETE_QUESTION = "DELETE SELECTED ITEM ... Are you sure (Y or N)? ";
// Followed by one of the three reasons below; only the last takes a number, as in "DOS error 5".
const std::string_view SIGN_DIRECTORY_NOT_SAVED_TEXT = "--- SIGN DIRECTORY NOT SAVED: ";
const std::string_view SIGN_DIRECTORY_DISK_FULL_REASON = "disk full";
const std::string_view SIGN_DIRECTORY_ACCESS_DENIED_REASON = "write-protected";
const std::string_view SIGN_DIRECTORY_DOS_ERROR_REASON = "DOS error ";

// Four blanks and two backspaces leave the cursor on the third blank. Printed from column 5 that
// is column 41, and a two-digit answer left in columns 41 and 42 is wiped.
const std::string_view SIGN_NUMBER_QUESTION = "Enter sign number or ESC to exit -    \b\b";
const std::string_view NO_PHONE_NUMBER_TEXT = "No phone number input for selected sign";
const std::string_view CALLING_SIGN_TEXT = " Calling sign number - ";

const std::string_view LINK_ESTABLISHED_TEXT = "Link established ";
const std::string_view LINK_AT_TEXT = " at ";
const std::string_view SIGN_STATUS_PREFIX = "Sign ";
// One line a row from row 6, so F10 at index 9 lands on row 15, the last row given the menu
// colour.
const std::array<std::string_view, 10> CONNECTED_MENU_LINES = {
    "          F1 - Update sign data",
    "          F2 - View sign message table",
    "          F3 - View sign sequence table",
    "          F4 - View sign graphic table",
    "          F5 - Set sign clock/calendar",
    "          F6 - Set sign temperature offset",
    "          F7 - Update sign operational status",
    "          F8 - Special countdown function  ",
    "          F9 - Clear sign data",
    "          F10 - Terminate update request",
};
const std::string_view UPDATING_STATUS_TEXT = "UPDATING/INQUIRING SIGN STATUS";
const std::string_view REQUESTING_TABLE_TEXT = "<STANDBY> - REQUESTING TABLE DATA";
const std::string_view LINK_FAILURE_TEXT = "NAK received or Interrupted by user";

// Three characters longer than TABLE_END_FOOTER (64 against 61): printing that one over it leaves
// three asterisks unless the row is cleared.
const std::string_view TABLE_MORE_FOOTER =
    "******** Press <ESC> to return, or <PgDn> for more data ********";
const std::string_view TABLE_END_FOOTER =
    "******** Press <ESC> to return to communication menu ********";

const std::string_view TIME_OFFSET_QUESTION = "   Enter any time offset (+/-) {max 12 hours} - ";
const std::string_view TEMPERATURE_OFFSET_QUESTION =
    "   Enter desired temperature offset (+/-) {max 9 degrees} - ";

// The empty lines hold the row spacing. SPECIAL_COUNT_LINE points at index 4, so a line added
// above the count must move it too.
const std::array<std::string_view, 9> SPECIAL_USER_LINES = {
    "              ---- SPECIAL USER FUNCTIONS ----",
    "",
    "",
    "",
    "       Current user count value - ",
    "",
    "",
    "               F1 - Preset user count",
    "               ESC - Return to main communications menu",
};
const std::string_view PRESET_COUNT_QUESTION = "Enter PRESET count value (8 digits max) - ";

// Seven lines from row 17 end on row 23, the last row of the work area; an eighth would fall
// outside it.
const std::array<std::string_view, 7> CLEAR_MENU_LINES = {
    "          Select to clear -",
    "",
    "               A - All data",
    "               S - Sequence table data",
    "               M - Message table data",
    "               G - User pix data",
    "           <ESC> - To exit clear function",
};

const std::string_view CLEARING_SEQUENCES_TEXT = "CLEARING SEQUENCE DATA";
const std::string_view CLEARING_MESSAGES_TEXT = "CLEARING MESSAGE DATA";
const std::string_view LOADING_MESSAGE_TEXT = " LOADING MESSAGE ";
const std::string_view LOADING_SEQUENCE_TEXT = " LOADING SEQUENCE ";
const std::string_view ACTIVATING_CHECKER_TEXT = "ACTIVATING SEQUENCE CHECKER";
const std::string_view VERIFYING_GRAPHICS_TEXT = "<STANDBY> - VERIFYING USER GRAPHIC DATA";
const std::string_view LOADING_GRAPHIC_TEXT = " LOADING USER GRAPHIC #";
const std::string_view CLEARING_GRAPHIC_TEXT = "CLEARING SLAVE GRAPHIC #";
const std::string_view MESSAGE_WARNING_TEXT = "WARNING - MSG ";
const std::string_view MESSAGE_WARNING_IN_SEQ = " REQUIRED IN SEQ - ";
const std::string_view MESSAGE_WARNING_KEY_TEXT = "NO DATA FOUND. PRESS ANY KEY TO CONTINUE.";
// With three digits and the tail this makes 14 + 3 + 52 = 69 characters, which from column 5 end
// at column 73.
const std::string_view GRAPHIC_WARNING_TEXT = "WARNING - PIX ";
const std::string_view GRAPHIC_WARNING_TAIL =
    " REQUIRED, NO DATA FOUND. PRESS ANY KEY TO CONTINUE.";

const std::string_view MESSAGE_TRANSMISSION_TITLE = "**** MESSAGE TRANSMISSION ****";
const std::string_view SEQUENCE_TRANSMISSION_TITLE = "**** SEQUENCE TRANSMISSION ****";
const std::string_view INVALID_SIGN_NUMBER_TEXT = "Invalid sign number selected ( Use 1-20 )";
const std::string_view RETRY_QUESTION = "--- Type F9 to retry, ESC to exit ---";

}  // namespace gm::data
