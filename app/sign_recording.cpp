/*
 * Lends a GIF recorder to the machine as its frame observer for the length of a run, then closes
 * the file and folds a failure into the exit status.
 */
#include "sign_recording.h"

#include <iostream>
#include <string>

#include "output_files.h"

namespace gm::app {

bool SignRecording::start(const std::optional<std::filesystem::path>& file,
                          platform::Machine& machine) {
    if (!file) return true;
    std::string error;
    recorder_ = recording::GifRecorder::create(*file, error);
    if (!recorder_) {
        std::cerr << "glowmarquee: " << error << "\n";
        return false;
    }
    machine.setFrameObserver(recorder_.get());
    return true;
}

int SignRecording::finish(platform::Machine& machine, int status) {
    if (!recorder_) return status;
    // Also ends the machine's use of the pointer before the recorder can be destroyed.
    machine.setFrameObserver(nullptr);
    if (auto error = recorder_->finish(machine.clock().now())) {
        std::cerr << "glowmarquee: " << *error << "\n";
        // An earlier nonzero status is kept.
        return status == 0 ? kExitReportNotWritten : status;
    }
    return status;
}

}  // namespace gm::app
