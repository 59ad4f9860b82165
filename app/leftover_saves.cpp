/*
 * Clears what interrupted saves left behind, first in the station folder itself, then in those
 * direct subfolders whose names match the working folders. The deleting is done by
 * platform::removeSaveLeftovers, once per folder, and the results are joined into one list.
 */
#include "leftover_saves.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "host/save_leftovers.h"

namespace gm::app {

namespace {

constexpr std::array<std::string_view, 3> kWorkingFolders = {"MESSAGE", "SEQUENCE", "pictures"};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool isWorkingFolder(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    // is_directory follows links, so a link to a folder would pass it; the second test keeps the
    // removal inside the station folder.
    if (!entry.is_directory(ec) || entry.is_symlink(ec)) return false;
    std::string name = entry.path().filename().string();
    return std::ranges::any_of(kWorkingFolders,
                               [&](std::string_view w) { return sameIgnoringCase(name, w); });
}

}  // namespace

std::vector<std::filesystem::path> removeLeftoverSaves(const std::filesystem::path& station) {
    std::vector<std::filesystem::path> removed = platform::removeSaveLeftovers(station);
    std::error_code ec;
    // A station folder that cannot be opened gives the end iterator, so the loop is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(station, ec)) {
        if (!isWorkingFolder(entry)) continue;
        for (auto& p : platform::removeSaveLeftovers(entry.path())) removed.push_back(std::move(p));
    }
    return removed;
}

}  // namespace gm::app
