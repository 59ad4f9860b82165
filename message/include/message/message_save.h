#pragma once
// The message editor's save of a finished record, shared by the editor and by messages written
// from their text form: a table entry, the RAMDISK's room, the shared save of the store (file
// written beside its target and renamed into place, stamped with the station's clock, loaded
// back, entered in the table and selected).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "store/directory_entry.h"

namespace gm::message {

// The message table's entry of the message `name`, or nullptr.
store::DirectoryEntry* findMessageEntry(std::string_view name);

enum class SaveRoom {
    Room,
    TableFull,  // a new message and no free entry in the message table
    StoreFull,  // the RAMDISK's free blocks (and those of the record replaced) are too few
};

// Whether a record of `recordLength` bytes can be saved, replacing `replaced` when given. Looks
// only; shows nothing.
SaveRoom roomToSave(std::size_t recordLength, const store::DirectoryEntry* replaced);

// Saves `record` (mode code through 80h) as message `name`, replacing `replaced` when given.
// Without room in the RAMDISK the full box is shown and nullptr returned (the old message stays);
// no free entry for a new message is internal error 3. Returns the saved entry.
store::DirectoryEntry* saveMessageRecord(std::string_view name,
                                         std::span<const std::uint8_t> record,
                                         store::DirectoryEntry* replaced);

}  // namespace gm::message
