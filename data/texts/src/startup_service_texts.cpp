/*
 * Holds the logo fallback and the module report texts, each closed by the "$" that ends its
 * printing.
 */
#include "texts/startup_service_texts.h"

namespace gm::data {

// Bare line feeds move down without returning to column 0; the eight blanks indent the text
// instead.
const std::string_view NO_LOGO_TEXT =
    "\n\n\n\n\n\n\n\n"
    "        NO LOGO IMAGE FILE FOUND\r\n\n"
    "        PRESS ANY KEY TO CONTINUE\r\n"
    "\r\n\r\n\r\n\r\n\r\n$";

// Stops without a line break so that the active or inactive text finishes the line.
const std::string_view EXTENDED_KEYBOARD_HEADING = "\r\n---- Extended keyboard support $";
const std::string_view EXTENDED_KEYBOARD_ACTIVE = "active. ----\r\n$";
const std::string_view EXTENDED_KEYBOARD_INACTIVE = "not active. ----\r\n$";
const std::string_view MODULE_LOCATIONS_HEADING = "\r\n=== MODULE LOCATIONS (SEG:OFFSET) ===$";
const std::string_view MODULE_LOCATIONS_PROMPT = "\r\n------- Press <CR> to continue ------$";

const std::array<std::string_view, 10> MODULE_LABELS = {
    "\r\nCONFIG   - $", "\r\nSSECTION - $", "\r\nMEDITOR  - $", "\r\nMATRIX   - $",
    "\r\nSUPPORT  - $", "\r\nUTILITY  - $", "\r\nGRAPHIC  - $", "\r\nUSERPIX  - $",
    "\r\nCOMMLINK - $", "\r\nTRANSMIT - $",
};

}  // namespace gm::data
