#pragma once
// Start-up step 1: the station folder and the host settings (the file, then the command line's
// --KEY=VALUE over it). A refusal is printed as "glowmarquee: ..." and the start stops with
// kExitBadOptions.

#include <filesystem>
#include <optional>

#include "host/settings.h"
#include "host_options.h"

namespace gm::app {

// The station folder as an absolute path, or nothing when it does not exist.
std::optional<std::filesystem::path> stationFolder(const HostOptions& options);

// The settings of `station`'s glowmarquee.toml with the command line's overrides, every value
// checked; nothing on the first refusal.
std::optional<platform::HostSettings> hostSettings(const HostOptions& options,
                                                   const std::filesystem::path& station);

// Whether `station` holds the configuration file MQ900.CFG (in any case): runs without an
// operator need it, or start-up would wait on the configuration screen.
bool hasConfigurationFile(const std::filesystem::path& station);

}  // namespace gm::app
