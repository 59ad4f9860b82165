/*
 * Turns options and settings into the MachineSetup a machine is built from, and later ties the
 * built machine to the settings file. machineSetup fills in clock, drives, start time and mouse,
 * then refuses if the station is not under the root. keepClockOffset needs the finished machine,
 * so it comes after.
 */
#include "machine_setup.h"

#include <iostream>

namespace gm::app {

namespace fs = std::filesystem;

std::optional<platform::MachineSetup> machineSetup(const HostOptions& options,
                                                   const platform::HostSettings& settings,
                                                   const fs::path& station,
                                                   std::string_view frontEndName) {
    platform::MachineSetup setup;
    if (options.clock == "virtual")
        setup.clock = std::make_unique<platform::VirtualClock>();
    else
        setup.clock = std::make_unique<platform::RealClock>();
    setup.startDirectory = station;
    setup.drives.root = settings.resolve(station, settings.root);
    if (!settings.driveB.empty())
        setup.drives.others['B'] = settings.resolve(station, settings.driveB);
    if (!settings.driveA.empty())
        setup.drives.others['A'] = settings.resolve(station, settings.driveA);
    if (options.start) {
        setup.stationStart = parseStationTime(*options.start);
    } else if (options.clock == "virtual") {
        // A fixed start lets runs on the virtual clock begin at the same date and time unless the
        // options give another.
        setup.stationStart = parseStationTime("2026-01-01 00:00:00");
    }
    setup.clockOffsetSeconds = settings.clockOffsetSeconds;
    // The window and the terminal (through its SGR mouse reports) drive a mouse; scripts do so
    // only when asked to.
    const bool hostMouse = frontEndName == "sdl" || frontEndName == "tty";
    // An explicit mouse option wins, even over a front-end that has a mouse.
    setup.mouse = options.mouseGiven ? options.mouse
                  : hostMouse        ? platform::MouseKind::Driver
                                     : platform::MouseKind::None;
    std::error_code ec;
    fs::path rel = fs::relative(station, setup.drives.root, ec);
    // With root /pc, station /pc/sign gives "sign" and passes, while /other gives "../other" and
    // is refused. The root itself gives "." and passes.
    if (ec || rel.empty() || *rel.begin() == "..") {
        std::cerr << "glowmarquee: the station folder must lie inside the root folder "
                  << setup.drives.root << "\n";
        return std::nullopt;
    }
    return setup;
}

void keepClockOffset(platform::Machine& machine, const HostOptions& options,
                     const fs::path& station) {
    // A given start time also stops the saving, since an offset from a made-up time would shift
    // later runs.
    const bool realClock = options.clock != "virtual" && !options.start;
    // Path and flag are captured by value, so the callback does not depend on this function's
    // arguments.
    machine.onClockOffsetChanged = [file = station / platform::kSettingsFileName,
                                    realClock](std::int64_t offset) {
        if (realClock) platform::saveClockOffset(file, offset);
    };
}

}  // namespace gm::app
