#include "platform/save_leftovers.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/dos_files.h"
#include "platform/settings.h"

namespace gm::platform {

namespace {

constexpr std::string_view kPrefix = ".~";
constexpr std::string_view kSuffix = ".tmp";

}  // namespace

std::string temporaryNameFor(std::string_view dosName) {
    return std::string(kPrefix) + std::string(dosName) + std::string(kSuffix);
}

std::string attributeListTemporaryName() {
    return std::string(kPrefix) + std::string(kAttributeListName) + std::string(kSuffix);
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool isSaveLeftover(std::string_view hostName) {
    if (hostName == std::string(kSettingsFileName) + std::string(kSuffix)) return true;
    if (hostName == attributeListTemporaryName()) return true;
    if (hostName.size() <= kPrefix.size() + kSuffix.size() || !hostName.starts_with(kPrefix) ||
        !hostName.ends_with(kSuffix))
        return false;
    std::string_view dosName =
        hostName.substr(kPrefix.size(), hostName.size() - kPrefix.size() - kSuffix.size());
    // Only what a create can have made: the name exactly as its 8.3 upper-case form.
    std::optional<std::string> canonical = dosNameOf(dosName);
    return canonical && *canonical == dosName;
}

std::vector<std::filesystem::path> removeSaveLeftovers(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return removed;
    for (const auto& entry : it) {
        // is_regular_file() follows symbolic links, so links need their own test to be left alone.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (!isSaveLeftover(entry.path().filename().string())) continue;
        if (std::filesystem::remove(entry.path(), ec)) removed.push_back(entry.path());
    }
    return removed;
}

}  // namespace gm::platform
