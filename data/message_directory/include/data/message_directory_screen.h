#pragma once
// The MESSAGE DIRECTORY screen: its record list and its console texts (kept without the closing
// "$"), and the list texts every directory page shows.

#include <cstdint>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

extern const console::ScreenRecordList MESSAGE_DIRECTORY_SCREEN;

// Where an empty page or the end of the list is said, one column left of the cell.
inline constexpr std::string_view NO_ENTRIES_FOUND = "--- No Entries Found ---";
inline constexpr std::string_view END_OF_LIST = "----- End of List -----";

// Status-line prompts and notices of the message directory (row 21).
inline constexpr std::string_view NAME_PROMPT = "NAME - ";
inline constexpr std::string_view NO_TABLE_SPACE = "--- NO TABLE SPACE REMAINING ---";
inline constexpr std::uint8_t NO_TABLE_SPACE_COLUMN = 20;
inline constexpr std::string_view RENAME_PROMPT = "Rename selected entry to: ";
inline constexpr std::string_view RENAME_FAILED = "ERROR - Unable to rename selected disk file.";
inline constexpr std::string_view DELETE_QUESTION =
    "DELETE SELECTED ITEM ... Are you sure (Y or N)? ";
inline constexpr std::uint8_t DELETE_QUESTION_COLUMN = 10;

}  // namespace gm::data
