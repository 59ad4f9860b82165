/*
 * Supplies the start-up console texts, whose closing "$" marks the end for DOS string output and
 * counts in each view's length.
 */
#include "texts/startup_texts.h"

namespace gm::data {

const std::string_view HOST_NOTES_KEY_TEXT = "\r\n-- Press any key to continue $";
// One CR with two LFs leaves a blank line above the heading.
const std::string_view LOADING_HEADING = "\r\n\n-- LOADING MQ900 $";
const std::string_view VERSION_TEXT = "Version 9528$";
const std::string_view PROGRESS_DOT = ".$";

// The position is the code, so the empty entries must stay: without the one at 7, code 8 would
// show the "#9" text. Empty entries have no "$" to stop at.
const std::array<std::string_view, 19> STARTUP_PROGRESS_TEXTS = {
    /*  0 */ "\r\n#0 - Invalid message code specified $",
    /*  1 */ "\r\n#1 - Resetting CTRL-C vector $",
    /*  2 */ "",
    /*  3 */ "",
    /*  4 */ "\r\n#4 - Initializing COMMUNICATION device\r\n$",
    /*  5 */ "\r\n#5 - Clearing internal RAMdisk $",
    /*  6 */ "\r\n#6 - Loading system configuration file $",
    /*  7 */ "",
    /*  8 */ "\r\n#8 - Loading communication data file$",
    /*  9 */ "\r\n#9 - Communication data file not found$",
    /* 10 */ "\r\n#10 - Loading user graphic data files$",
    /* 11 */ "\r\n#11 - Load/sort sequence data$",
    /* 12 */ "\r\n#12 - Load/sort message data$",
    /* 13 */ "",
    /* 14 */ "",
    /* 15 */ "\r\n#15 - Mouse (INT 33h) NULL interrupt vector$",
    /* 16 */ "\r\n#16 - Mouse (INT 33h) IRET vector$",
    /* 17 */ "\r\n#17 - Mouse (INT 33h) active$",
    /* 18 */ "\r\n#18 - Checking password security$",
};

}  // namespace gm::data
