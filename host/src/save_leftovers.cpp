/*
 * Recognises, by name alone, the temporary files that a save can leave behind, and deletes those
 * lying directly in one folder. The name test decides for the removal, which returns the paths it
 * really deleted.
 */
#include "host/save_leftovers.h"

#include "host/settings.h"
#include "platform/dos_files.h"

namespace gm::platform {

bool isSaveLeftover(std::string_view hostName) {
    if (hostName == std::string(kSettingsFileName) + std::string(kTemporarySuffix)) return true;
    if (hostName == attributeListTemporaryName()) return true;
    // The size test demands at least one character between prefix and suffix, which also keeps the
    // subtraction below from wrapping.
    if (hostName.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size() ||
        !hostName.starts_with(kTemporaryPrefix) || !hostName.ends_with(kTemporarySuffix))
        return false;
    std::string_view dosName =
        hostName.substr(kTemporaryPrefix.size(),
                        hostName.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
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
        // is_regular_file follows a link to its target, so the second test is what spares a
        // symbolic link.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (!isSaveLeftover(entry.path().filename().string())) continue;
        if (std::filesystem::remove(entry.path(), ec)) removed.push_back(entry.path());
    }
    return removed;
}

}  // namespace gm::platform
