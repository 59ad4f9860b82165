#pragma once
// Start-up step 4: the virtual PC the station runs on: its clock, drives, station clock and
// mouse, from the options and settings; and the clock offset kept in the settings file when the
// station's date or time is set on the real clock.

#include <filesystem>
#include <optional>
#include <string_view>

#include "host/settings.h"
#include "host_options.h"
#include "platform/machine.h"

namespace gm::app {

// Nothing (with the reason printed) when the station folder does not lie inside the root folder.
std::optional<platform::MachineSetup> machineSetup(const HostOptions& options,
                                                   const platform::HostSettings& settings,
                                                   const std::filesystem::path& station,
                                                   std::string_view frontEndName);

// Writes a changed clock offset back into the station's settings file, on the real clock only.
void keepClockOffset(platform::Machine& machine, const HostOptions& options,
                     const std::filesystem::path& station);

}  // namespace gm::app
