#pragma once
// The texts of the logo screen and the module-locations report.

#include <array>
#include <string_view>

namespace gm::data {

// Shown on the graphics screen when neither logo file opens; the installation's notice line
// follows.
extern const std::string_view NO_LOGO_TEXT;

extern const std::string_view EXTENDED_KEYBOARD_HEADING;   // "\r\n---- Extended keyboard support "
extern const std::string_view EXTENDED_KEYBOARD_ACTIVE;    // "active. ----\r\n"
extern const std::string_view EXTENDED_KEYBOARD_INACTIVE;  // "not active. ----\r\n"
extern const std::string_view
    MODULE_LOCATIONS_HEADING;  // "\r\n=== MODULE LOCATIONS (SEG:OFFSET) ==="
extern const std::string_view
    MODULE_LOCATIONS_PROMPT;  // "\r\n------- Press <CR> to continue ------"
// The label of each module, in report order: CONFIG, SSECTION, MEDITOR, MATRIX, SUPPORT, UTILITY,
// GRAPHIC, USERPIX, COMMLINK, TRANSMIT.
extern const std::array<std::string_view, 10> MODULE_LABELS;

}  // namespace gm::data
