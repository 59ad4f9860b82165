#pragma once
// Records what the simulated sign shows as an animated GIF: each frame the station completes
// (platform::FrameObserver) becomes one GIF frame of the sign area at the screen's own pixels, in
// the colours the CGA palette shows. A frame's delay is the program time until the next frame (or
// the end of the recording), so a recording on the virtual clock takes no wall time and still
// plays at the sign's speed. Frames are never merged: one that changes nothing is a one-pixel
// patch, one that changes something only its changed rectangle. The GIF loops.
//
// The area of the first frame fixes the picture's size and place; later frames are read from the
// same rectangle of the screen.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_observer.h"

namespace gm::recording {

class GifFile;

class GifRecorder : public platform::FrameObserver {
  public:
    // Creates (or empties) `path` with the usual file mode (0666 less the umask). On failure
    // returns nullptr and sets `error` to a sentence naming the file and the reason.
    static std::unique_ptr<GifRecorder> create(const std::filesystem::path& path,
                                               std::string& error);
    ~GifRecorder() override;

    void frameShown(const platform::Video& video, platform::ScreenArea area,
                    platform::Nanos at) override;

    // Writes the last frame, held until `end`, and closes the file. Returns an error text when the
    // file could not be written. A recording without frames holds one dark 1x1 picture. Later
    // frames are ignored.
    std::optional<std::string> finish(platform::Nanos end);

  private:
    explicit GifRecorder(std::unique_ptr<GifFile> file);
    void writePending(platform::Nanos until);

    std::unique_ptr<GifFile> file_;
    bool started_ = false;
    bool finished_ = false;
    platform::ScreenArea area_{};
    platform::Nanos first_{0};
    // The frame shown last, not yet written: its delay is known only when the next one comes.
    std::vector<std::uint8_t> pending_;
    platform::Nanos pendingAt_{0};
    std::int64_t writtenCentiseconds_ = 0;  // sum of the delays written, from the first frame
};

}  // namespace gm::recording
