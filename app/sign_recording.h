#pragma once
// --record=FILE.gif: every frame the simulated sign shows becomes a frame of an animated GIF, with
// the program time it stayed (see recording/gif_recorder.h).

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/machine.h"
#include "recording/gif_recorder.h"

namespace gm::app {

class SignRecording {
  public:
    // Creates `file` (when given) and has `machine` report its frames to it. False, with the
    // reason printed, when the file cannot be written.
    bool start(const std::optional<std::filesystem::path>& file, platform::Machine& machine);
    // After the run: the last frame held until now, the file closed. `status` when all is well;
    // otherwise the reason is printed and a status saying the output was not written.
    int finish(platform::Machine& machine, int status);

  private:
    std::unique_ptr<recording::GifRecorder> recorder_;
};

}  // namespace gm::app
