#pragma once
// Output files kept off the station's own files: a trace, report, recording or transcript named
// MQ900.CFG would overwrite the configuration, and the next start would read the trace as one.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/settings.h"
#include "host_options.h"

namespace gm::app {

// The files the station reads as its own: the settings file, and in its DOS folders (the root
// folder and the drive folders) every file of a DOS name, which the DOS layer shows as it is.
struct StationFiles {
    std::filesystem::path settingsFile;
    std::vector<std::filesystem::path> dosFolders;
};

// Why writing `file` would land on one of `own`, or nullopt. Paths are compared as named and
// as their links resolve.
std::optional<std::string> whyStationsOwn(const std::filesystem::path& file,
                                          const StationFiles& own);

// Checks the trace, the report, the recording and the transcript; prints why one is refused and
// returns false (the start stops with kExitBadOptions).
bool outputsKeepOffStationFiles(const HostOptions& options, const platform::HostSettings& settings,
                                const std::filesystem::path& station);

}  // namespace gm::app
