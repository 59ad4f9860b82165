// The program's three directory tables.

#include <algorithm>

#include "store/directory_entry.h"

namespace gm::store {

void setEntryFileName(DirectoryEntry& e, std::string_view fileName) {
    e.name.fill('\0');
    std::copy_n(fileName.begin(), std::min(fileName.size(), kNameLength), e.name.begin());
}

}  // namespace gm::store
