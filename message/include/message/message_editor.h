#pragma once
// How the message directory enters the message editor. Both run the editor until the operator
// leaves it; the directory then paints its own screen again.

#include <string_view>

#include "store/directory_entry.h"

namespace gm::message {

// Create mode for a new message `name` (upper case, 1-8 characters, not in the table; the
// table has a free entry).
void createMessage(std::string_view name);
// Review mode for `entry`, a message table entry in use at the directory's cursor.
void reviewMessage(store::DirectoryEntry& entry);

}  // namespace gm::message
