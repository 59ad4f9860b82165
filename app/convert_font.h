#pragma once
// --convert-font=IN --output=OUT.FNT: a PSF (gzipped or not), BDF or .FNT font written as the
// .FNT a sign-side library or the station's font screen takes.

#include <filesystem>
#include <optional>

namespace gm::app {

// Converts `in` into `out` (written beside it and renamed into place, so a failed run leaves an
// old OUT as it was). Prints what was written, or the reason on standard error. Returns the exit
// status: 0, 1 when the font cannot be read or converted or OUT not written, 2 when either path
// is missing.
int convertFontFile(const std::optional<std::filesystem::path>& in,
                    const std::optional<std::filesystem::path>& out);

}  // namespace gm::app
