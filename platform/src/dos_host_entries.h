#pragma once
// How a DOS name finds its host entry in a folder. Several host spellings may give one DOS name
// ("PICTURES", "pictures", "Pictures"); the one DOS sees is the exact upper-case spelling, else the
// exact lower-case one, else the first of the others in byte order. Both spellings DOS names are
// usually written in are tried by name first, so a folder is listed only for other spellings and
// for names that are not there.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace gm::platform {

// Host entries of `folder` by DOS name, by the rule above. Names that are not 8.3 appear under
// their short aliases (dot files are the host's own). Nothing when the folder cannot be listed.
std::map<std::string, std::filesystem::path> dosEntries(const std::filesystem::path& folder);

// A host entry and its type as the entry itself is (a link is S_IFLNK, not what it points to).
struct HostEntry {
    std::filesystem::path path;
    mode_t type = 0;
};

// The host entry of `folder` with DOS name `dos` (upper-case 8.3), or nullopt when there is none.
std::optional<HostEntry> findEntry(const std::filesystem::path& folder, const std::string& dos);

// 0 when `entry` is a folder or a link to one; otherwise the errno of the host's reason
// (ENOTDIR, or what following the link failed with).
int folderError(const HostEntry& entry);

// An entry opened with open(2) `flags`, looked up by the same rule as findEntry. `path` is unset
// when there is no such entry; `fd` is -1 with the host's `error` when the entry does not open.
struct OpenedEntry {
    std::optional<std::filesystem::path> path;
    int fd = -1;
    int error = 0;
};
OpenedEntry openEntry(const std::filesystem::path& folder, const std::string& dos, int flags);

}  // namespace gm::platform
