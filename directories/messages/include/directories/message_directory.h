#pragma once
// The MESSAGE DIRECTORY (main menu F2): the paged list of the message table, from which messages
// are created, opened in the message editor, renamed and deleted.

#include <string>
#include <string_view>

#include "store/directory_entry.h"

namespace gm::directories {

// Runs the directory until ESC; Ctrl-C ends the program. The page and cell start at the first
// entry each time.
void messageDirectory();

// The message table entry whose base name equals `name` exactly (names are upper case), searched
// up to the first free entry. When found it becomes the current entry: the marks are cleared, it
// is marked and the directory cursor is put on it. nullptr when there is none.
store::DirectoryEntry* findMessageByName(std::string_view name);

// "mm/dd/yy" and "hh:mm" of an entry's packed date and time (the year's last two digits).
std::string entryDateText(std::uint16_t packedDate);
std::string entryTimeText(std::uint16_t packedTime);

// Prints a message entry's cell at the cursor: the name up to its ".", the date 9 columns on,
// the time 18 columns on.
void printMessageCell(const store::DirectoryEntry& entry);

}  // namespace gm::directories
