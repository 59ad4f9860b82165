#pragma once
// Start-up housekeeping of the station folder, before anything is loaded from it.

#include <filesystem>
#include <vector>

namespace gm::app {

// Removes the temporary files of saves cut short (killed between writing and renaming) from the
// station folder and its working folders MESSAGE, SEQUENCE and pictures, found without regard to
// case. Only files of the saves' own temporary-name pattern go. Returns what was removed.
std::vector<std::filesystem::path> removeLeftoverSaves(const std::filesystem::path& station);

}  // namespace gm::app
