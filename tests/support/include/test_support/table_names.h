#pragma once
// The file names a directory table holds, in table order, up to its first unused entry.

#include <string>
#include <vector>

#include "store/directory_entry.h"

namespace gm::test {

inline std::vector<std::string> names(const store::DirectoryTable& t) {
    std::vector<std::string> out;
    for (const auto& e : t.entries) {
        if (!store::entryInUse(e)) break;
        out.emplace_back(store::entryFileName(e));
    }
    return out;
}

}  // namespace gm::test
