#pragma once
// The texts of the internal error stop.

#include <array>
#include <string_view>

namespace gm::data {

// INTERNAL_ERROR_TEXTS[code - 1] for codes 1-7.
extern const std::array<std::string_view, 7> INTERNAL_ERROR_TEXTS;

// The lines around the code's text; console texts, printed up to "$".
extern const std::string_view INTERNAL_ERROR_HEADING;  // CR LF "INTERNAL ERROR - "
extern const std::string_view PROGRAM_TERMINATED;      // CR LF "-- PROGRAM TERMINATED -- " CR LF
// Shown for a code outside 1-7, which no module raises.
extern const std::string_view UNKNOWN_INTERNAL_ERROR;

}  // namespace gm::data
