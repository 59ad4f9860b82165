/*
 * Turns the host options into an existing station folder and its checked settings. hostSettings
 * uses that folder for both the settings file and the overrides, so stationFolder comes first.
 */
#include "station_settings.h"

#include <cctype>
#include <iostream>

namespace gm::app {

namespace fs = std::filesystem;

std::optional<fs::path> stationFolder(const HostOptions& options) {
    std::error_code ec;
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
    // The overrides come after the file so that they replace its values; the first one refused
    // gives up the settings altogether.
    for (const auto& [key, value] : options.settings) {
        if (auto err = platform::applySetting(settings, key, value, station)) {
            std::cerr << "glowmarquee: " << err->message << "\n";
            return std::nullopt;
        }
    }
    return settings;
}

bool hasConfigurationFile(const std::filesystem::path& station) {
    std::error_code ec;
    // A folder that cannot be opened gives an empty loop, and so false.
    for (const auto& e : std::filesystem::directory_iterator(station, ec)) {
        std::string name = e.path().filename().string();
        // toupper is undefined for a negative char, hence the cast; mq900.cfg becomes MQ900.CFG.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "MQ900.CFG") return true;
    }
    return false;
}

}  // namespace gm::app
