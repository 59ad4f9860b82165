/*
 * Finds the station folder and builds its settings in layers, printing the reason and returning
 * nothing when a step fails.
 */
#include "station_settings.h"

#include <iostream>

namespace gm::app {

namespace fs = std::filesystem;

std::optional<fs::path> stationFolder(const HostOptions& options) {
    std::error_code ec;
    // A plain file of that name is refused as well, and so is a folder that cannot be examined.
    if (!fs::is_directory(options.station, ec)) {
        std::cerr << "glowmarquee: station folder " << options.station << " does not exist\n";
        return std::nullopt;
    }
    return fs::absolute(options.station);
}

std::optional<platform::HostSettings> hostSettings(const HostOptions& options,
                                                   const fs::path& station) {
    platform::HostSettings settings;
    if (auto err = platform::loadSettings(station / platform::kSettingsFileName, settings)) {
        std::cerr << "glowmarquee: " << err->message << "\n";
        return std::nullopt;
    }
    // Applied after the file, so a command-line value replaces the file's; the first bad one ends
    // the loop.
    for (const auto& [key, value] : options.settings) {
        if (auto err = platform::applySetting(settings, key, value, station)) {
            std::cerr << "glowmarquee: " << err->message << "\n";
            return std::nullopt;
        }
    }
    return settings;
}

}  // namespace gm::app
