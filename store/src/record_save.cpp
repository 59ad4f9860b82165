// The shared save of message and sequence records.

#include <iterator>

#include "console/internal_error.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"

namespace gm::store {

namespace {

// The date word of a saved sequence carries 78h in its high byte.
constexpr std::uint16_t kSequenceDateHigh = 0x7800;

}  // namespace

DirectoryEntry* saveRecord(RecordKind kind, std::string_view fileName,
                           std::span<const std::uint8_t> bytes, DirectoryEntry* replaced) {
    bool message = kind == RecordKind::Message;
    DirectoryTable& table = message ? messageTable : sequenceTable;
    std::string_view directory = message ? MESSAGE_DIRECTORY : SEQUENCE_DIRECTORY;
    RecordPath path(directory, fileName);

    // The old file stays whole until the new one is in its place: a file of the same name is
    // replaced by the write itself, and only a file of another name is deleted first.
    if (replaced && entryFileName(*replaced) != fileName.substr(0, kNameLength))
        deleteRecordFile(buildRecordPath(directory, *replaced));
    writeRecordFile(path, bytes);
    if (replaced) {
        ramDisk.freeChain(*replaced);
        if (message)
            removeEntry(table,
                        static_cast<std::size_t>(std::distance(table.entries.data(), replaced)));
        else
            *replaced = DirectoryEntry{};  // freed in place; the new entry takes this place
    }

    clearCurrentMarks(table);
    DirectoryEntry* e = findFreeEntry(table);
    if (!e)
        internalError(InternalError::kTableSearchOverflow,
                      static_cast<std::uint16_t>(table.entries.size()));
    *e = DirectoryEntry{};
    e->time = packDosTime();
    e->date = packDosDate();
    if (message) {
        e->sortKey = kMessageSortKey;
    } else {
        e->date = static_cast<std::uint16_t>((e->date & 0x00FF) | kSequenceDateHigh);
    }
    setEntryFileName(*e, fileName);
    e->name[kMarkByte] = kCurrentMark;
    bool stored = reloadRecord(*e, path);
    // A sequence freed in place may have later entries behind it: keep the table compact.
    if (!stored)
        removeEntry(table, static_cast<std::size_t>(std::distance(table.entries.data(), e)));
    if (message)
        sortMessageTable();
    else
        sortSequenceTable();
    if (!stored) return nullptr;
    auto place = markedPlace(table);
    return place ? &table.entries[*place] : nullptr;
}

}  // namespace gm::store
