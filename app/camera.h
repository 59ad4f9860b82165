#pragma once
// What stands behind the machine's frame-grabber card, from the host setting `camera`: nothing (no
// card), a PNG file, a folder of PNG files or a V4L2 camera device.

#include <filesystem>
#include <string>

#include "host/settings.h"
#include "platform/machine.h"

namespace gm::app {

// Puts the card with its camera into `machine`; with `none` the card stays absent. A camera that
// cannot be opened leaves the card absent too, and its reason becomes a host note (shown among
// the start-up notes); the same text is returned ("" when all is well).
std::string attachCamera(platform::Machine& machine, const platform::HostSettings& settings,
                         const std::filesystem::path& station);

}  // namespace gm::app
