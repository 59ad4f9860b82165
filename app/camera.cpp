/*
 * Opens the camera the settings name and, if that yields a source, gives the machine a grabber
 * card that runs on its clock and owns the source.
 */
#include "camera.h"

#include <memory>

#include "host/camera_sources.h"
#include "platform/grabber_card.h"

namespace gm::app {

std::string attachCamera(platform::Machine& machine, const platform::HostSettings& settings,
                         const std::filesystem::path& station) {
    platform::CameraOpen opened = platform::openCamera(settings.camera, station);
    if (!opened.source) {
        // No source and no error means no camera was wanted, so nothing is noted.
        if (!opened.error.empty()) machine.addHostNote(opened.error);
        return opened.error;
    }
    machine.grabber().attach(
        std::make_unique<platform::GrabberCard>(machine.clock(), std::move(opened.source)));
    return {};
}

}  // namespace gm::app
