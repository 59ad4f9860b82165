#pragma once
// Files the host options name for output, checked at start so that a bad path stops the start
// (exit status 2) instead of being found when the program ends.

#include <filesystem>
#include <optional>
#include <string>

namespace gm::app {

// Why `file` could not be written where it is named, or nullopt when it can be as far as can be
// told without writing it: its folder exists and is writable, and it is no folder itself. Creates
// nothing.
std::optional<std::string> whyCannotWrite(const std::filesystem::path& file);

// Exit status when the program ended well but its report could not be written (EX_IOERR).
inline constexpr int kExitReportNotWritten = 74;

}  // namespace gm::app
