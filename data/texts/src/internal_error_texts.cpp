/*
 * Holds the texts of the internal error stop, each closed by the "$" at which console printing
 * ends.
 */
#include "texts/internal_error_texts.h"

namespace gm::data {

// The order is fixed by the codes: code 3 reads index 2, whose text also ends in 3. Reordering
// would show another error's text.
const std::array<std::string_view, 7> INTERNAL_ERROR_TEXTS = {
    "Flag character not found during delete (MEDITOR - 1)$",
    "Existing file not found or write protected (SSECTION - 2)$",
    "Table search overflow (MSGSTORE - 3)$",
    "Flag character not found during insert (MEDITOR - 4)$",
    "Invalid modem command response (COMMLINK - 5)$",
    "Modem command echo mismatch (COMMLINK - 6)$",
    "No dial tone on phone line (COMMLINK - 7)$",
};

const std::string_view INTERNAL_ERROR_HEADING = "\r\nINTERNAL ERROR - $";
const std::string_view PROGRAM_TERMINATED = "\r\n-- PROGRAM TERMINATED -- \r\n$";
const std::string_view UNKNOWN_INTERNAL_ERROR = "Unknown internal error code$";

}  // namespace gm::data
