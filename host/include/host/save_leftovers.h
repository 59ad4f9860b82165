#pragma once
// The temporary files saves write beside their targets, and their removal at start-up: a save
// killed between writing and renaming leaves one behind, and nothing else would ever remove it.

#include <filesystem>
#include <string_view>
#include <vector>

namespace gm::platform {

// True for a host file name made by temporaryNameFor or attributeListTemporaryName
// (platform/dos_files.h), or the host
// settings' own temporary file.
bool isSaveLeftover(std::string_view hostName);

// Removes the save leftovers among the regular files of `folder` (not its subfolders; links and
// folders are never touched). Returns the files removed; a folder that cannot be read gives none.
std::vector<std::filesystem::path> removeSaveLeftovers(const std::filesystem::path& folder);

}  // namespace gm::platform
