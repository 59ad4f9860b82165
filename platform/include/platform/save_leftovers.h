#pragma once
// The temporary files saves write beside their targets, and their removal at start-up: a save
// killed between writing and renaming leaves one behind, and nothing else would ever remove it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gm::platform {

// The host name of the file a DOS create of `dosName` (an upper-case 8.3 name) writes until it is
// closed: ".~N022.MSG.tmp" for N022.MSG.
std::string temporaryNameFor(std::string_view dosName);

// The list of DOS attributes kept in each folder that has files with any, and the temporary
// file it is written through.
inline constexpr std::string_view kAttributeListName = ".dosattr";
std::string attributeListTemporaryName();

// Syncs `folder` itself, so that a rename done in it lasts a crash of the machine.
void syncFolder(const std::filesystem::path& folder);

// True for a host file name made by temporaryNameFor, attributeListTemporaryName, or the host
// settings' own temporary file.
bool isSaveLeftover(std::string_view hostName);

// Removes the save leftovers among the regular files of `folder` (not its subfolders; links and
// folders are never touched). Returns the files removed; a folder that cannot be read gives none.
std::vector<std::filesystem::path> removeSaveLeftovers(const std::filesystem::path& folder);

}  // namespace gm::platform
