/*
 * Refuses a start whose output files would land on files the station reads.
 * outputsKeepOffStationFiles gathers the protected paths and the outputs asked for, then puts the
 * outputs one by one to whyStationsOwn and stops at the first refusal. Both sides of a comparison
 * pass through spellings, so a link into a DOS folder is found as well as its plain path.
 */
#include "station_outputs.h"

#include <iostream>

#include "platform/dos_files.h"

namespace gm::app {

namespace fs = std::filesystem;

namespace {

// `file` as named (absolute, "." and ".." taken out) and as its links resolve.
std::vector<fs::path> spellings(const fs::path& file) {
    // A path whose links cannot be resolved, or that resolves to itself, gives one entry; the
    // error code keeps a file system error from throwing.
    std::error_code ec;
    std::vector<fs::path> out{fs::absolute(file, ec).lexically_normal()};
    fs::path resolved = fs::weakly_canonical(file, ec);
    if (!ec && resolved != out.front()) out.push_back(resolved);
    return out;
}

bool inside(const fs::path& file, const fs::path& folder) {
    const fs::path rel = file.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::optional<std::string> whyStationsOwn(const fs::path& file, const StationFiles& own) {
    const std::vector<fs::path> named = spellings(file);
    for (const fs::path& settings : spellings(own.settingsFile))
        for (const fs::path& f : named)
            if (f == settings) return "it is the settings file";
    // A file DOS shows by another name (an alias) is no name the station reads.
    if (!platform::dosNameOf(file.filename().string())) return std::nullopt;
    for (const fs::path& folder : own.dosFolders)
        for (const fs::path& inDos : spellings(folder))
            for (const fs::path& f : named)
                if (inside(f, inDos))
                    return "it would be the station's own file " +
                           *platform::dosNameOf(file.filename().string()) + " in its DOS folder " +
                           folder.lexically_normal().string();
    return std::nullopt;
}

bool outputsKeepOffStationFiles(const HostOptions& options, const platform::HostSettings& settings,
                                const fs::path& station) {
    StationFiles own{station / platform::kSettingsFileName,
                     {settings.resolve(station, settings.root)}};
    if (!settings.driveB.empty())
        own.dosFolders.push_back(settings.resolve(station, settings.driveB));
    if (!settings.driveA.empty())
        own.dosFolders.push_back(settings.resolve(station, settings.driveA));
    // The trace is resolved through the settings; the other three are taken as the options give
    // them, so spellings makes a relative one absolute from the current directory.
    std::vector<std::pair<const char*, fs::path>> outputs;
    if (!settings.trace.empty())
        outputs.emplace_back("trace", settings.resolve(station, settings.trace));
    if (options.report) outputs.emplace_back("report", *options.report);
    if (options.record) outputs.emplace_back("recording", *options.record);
    if (options.transcript) outputs.emplace_back("transcript", *options.transcript);
    for (const auto& [what, file] : outputs) {
        if (auto why = whyStationsOwn(file, own)) {
            std::cerr << "glowmarquee: the " << what << " " << file << " is refused: " << *why
                      << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace gm::app
