// The save of a finished message record: entry, room, and the shared save of the store.

#include "message/message_save.h"

#include "console/internal_error.h"
#include "message/message_file.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"

namespace gm::message {

namespace {

// The blocks of the record being replaced count as room: 3 free blocks and a replaced chain of 5
// allow a record of 8.
std::uint16_t blocksAvailable(const store::DirectoryEntry* replaced) {
    const std::uint16_t reusable = replaced ? store::countChainBlocks(*replaced) : 0;
    return static_cast<std::uint16_t>(store::freeBlockCount() + reusable);
}

}  // namespace

// Compares base names of entries in use only. The result points into the message table itself and
// is null when no entry matches.
store::DirectoryEntry* findMessageEntry(std::string_view name) {
    for (store::DirectoryEntry& e : store::messageTable.entries)
        if (store::entryInUse(e) && store::entryBaseName(e) == name) return &e;
    return nullptr;
}

SaveRoom roomToSave(std::size_t recordLength, const store::DirectoryEntry* replaced) {
    // A replaced record frees its own entry, so a full table matters only for a new name.
    if (!replaced && !store::findFreeEntry(store::messageTable)) return SaveRoom::TableFull;
    if (store::blocksNeeded(static_cast<std::uint32_t>(recordLength)) > blocksAvailable(replaced))
        return SaveRoom::StoreFull;
    return SaveRoom::Room;
}

// Callers with no entry to replace must make sure of a free one first, as roomToSave does: a full
// table is an internal error here, while too few blocks only return null before saveRecord is
// reached.
store::DirectoryEntry* saveMessageRecord(std::string_view name,
                                         std::span<const std::uint8_t> record,
                                         store::DirectoryEntry* replaced) {
    if (!replaced && !store::findFreeEntry(store::messageTable))
        internalError(InternalError::kTableSearchOverflow,
                      static_cast<std::uint16_t>(store::messageTable.entries.size()));
    if (!store::checkCapacity(static_cast<std::uint32_t>(record.size()), blocksAvailable(replaced)))
        return nullptr;
    return store::saveRecord(store::RecordKind::Message, messageFileName(name), record, replaced);
}

}  // namespace gm::message
