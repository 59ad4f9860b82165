// Host entries of DOS names.

#include "dos_host_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <set>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace gm::platform {

namespace fs = std::filesystem;

namespace {

std::string lowerSpelling(std::string_view dos) {
    std::string out(dos);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The spellings tried by name, in the order they win.
std::vector<std::string> spellingsByName(const std::string& dos) {
    std::string lower = lowerSpelling(dos);
    if (lower == dos) return {dos};
    return {dos, std::move(lower)};
}

// Which of two host spellings of `dos` DOS sees: exact upper case, exact lower case, then byte
// order, so that a folder shows the same entry whatever order the host lists it in.
bool seenBefore(std::string_view host, std::string_view other, std::string_view dos) {
    auto rank = [&](std::string_view h) { return h == dos ? 0 : h == lowerSpelling(dos) ? 1 : 2; };
    int a = rank(host), b = rank(other);
    return a != b ? a < b : host < other;
}

std::vector<std::string> hostNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace

std::map<std::string, fs::path> dosEntries(const fs::path& folder) {
    std::map<std::string, std::string> chosen;  // DOS name -> host name
    std::vector<std::string> longNames;
    for (std::string& host : hostNamesIn(folder)) {
        auto dos = dosNameOf(host);
        if (!dos) {
            if (!host.starts_with('.')) longNames.push_back(std::move(host));
            continue;
        }
        auto [it, inserted] = chosen.emplace(*dos, host);
        if (!inserted && seenBefore(host, it->second, *dos)) it->second = std::move(host);
    }
    std::map<std::string, fs::path> out;
    for (const auto& [dos, host] : chosen) out.emplace_hint(out.end(), dos, folder / host);
    if (longNames.empty()) return out;
    std::set<std::string> taken;
    for (const auto& entry : out) taken.insert(entry.first);
    for (auto& [host, alias] : shortAliases(std::move(longNames), taken))
        out.emplace(std::move(alias), folder / host);
    return out;
}

std::optional<HostEntry> findEntry(const fs::path& folder, const std::string& dos) {
    struct stat st {};
    for (const std::string& spelling : spellingsByName(dos)) {
        fs::path p = folder / spelling;
        if (::lstat(p.c_str(), &st) == 0) return HostEntry{std::move(p), st.st_mode & S_IFMT};
    }
    auto entries = dosEntries(folder);
    auto it = entries.find(dos);
    if (it == entries.end() || ::lstat(it->second.c_str(), &st) != 0) return std::nullopt;
    return HostEntry{it->second, st.st_mode & S_IFMT};
}

int folderError(const HostEntry& entry) {
    if (S_ISDIR(entry.type)) return 0;
    if (!S_ISLNK(entry.type)) return ENOTDIR;
    struct stat st {};
    if (::stat(entry.path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

OpenedEntry openEntry(const fs::path& folder, const std::string& dos, int flags) {
    auto opened = [&](fs::path p) {
        int fd = ::open(p.c_str(), flags);
        return OpenedEntry{std::move(p), fd, fd < 0 ? errno : 0};
    };
    struct stat st {};
    for (const std::string& spelling : spellingsByName(dos)) {
        OpenedEntry e = opened(folder / spelling);
        // ENOENT is a name not there, or a link to nothing, which is the entry all the same.
        if (e.fd >= 0 || e.error != ENOENT || ::lstat(e.path->c_str(), &st) == 0) return e;
    }
    auto entries = dosEntries(folder);
    auto it = entries.find(dos);
    if (it == entries.end()) return {};
    return opened(it->second);
}

}  // namespace gm::platform
