/*
 * Tests a path with file system queries alone and returns the first obstacle as a phrase for the
 * caller's message.
 */
#include "output_files.h"

#include <unistd.h>

namespace gm::app {

std::optional<std::string> whyCannotWrite(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (file.empty() || fs::is_directory(file, ec)) return "it is a folder";
    // A bare name such as "run.gif" has an empty parent and means the current folder.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " cannot be written";
    // A new file needs only the folder's permission; an existing one must be writable itself.
    if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0)
        return "the file cannot be written";
    return std::nullopt;
}

}  // namespace gm::app
