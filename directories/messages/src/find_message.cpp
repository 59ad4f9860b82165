// Looking a message up by name, as the directory's create and the transmission do.

#include "directories/message_directory.h"
#include "store/table_services.h"

namespace gm::directories {

store::DirectoryEntry* findMessageByName(std::string_view name) {
    auto& entries = store::messageTable.entries;
    for (std::size_t k = 0; k < entries.size() && store::entryInUse(entries[k]); ++k) {
        if (store::entryBaseName(entries[k]) != name) continue;
        store::clearCurrentMarks(store::messageTable);
        entries[k].name[store::kMarkByte] = store::kCurrentMark;
        store::directoryCursor.pageTop =
            static_cast<std::uint16_t>(k / store::kEntriesPerPage * store::kEntriesPerPage);
        store::directoryCursor.pageRow = static_cast<std::uint16_t>(k % store::kEntriesPerPage);
        return &entries[k];
    }
    return nullptr;
}

}  // namespace gm::directories
