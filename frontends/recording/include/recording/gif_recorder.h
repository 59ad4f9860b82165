#pragma once
// Records what the simulated sign shows as an animated GIF: each frame the station completes
// (platform::FrameObserver) becomes one GIF frame of the sign area at the screen's own pixels, in
// the colours the CGA palette shows. A frame's delay is the program time until the next frame (or
// the end of the recording), so a recording on the virtual clock takes no wall time and still
// plays at the sign's speed. A frame that changes nothing is a one-pixel patch, one that changes
// something only its changed rectangle. The GIF loops.
//
// Every frame lasts at least 20 ms: browsers show a frame of 10 ms or less for 100 ms, so a fast
// travel would play many times too slow. Frames closer together are merged into one that shows
// the last picture of the run; the time a merged frame leaves over goes to the next, so the
// delays add up to the recording's program time to the 10 ms.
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
    struct Held {
        std::vector<std::uint8_t> pixels;
        std::int64_t centiseconds = 0;
    };
    explicit GifRecorder(std::unique_ptr<GifFile> file);
    // The pending frame ends at `until`: it becomes the held frame when it lasts long enough,
    // else the next frame takes its place and its time.
    void endPending(platform::Nanos until);
    // Writes the held frame, in parts where it lasts longer than one GIF frame can carry.
    void writeHeld();

    std::unique_ptr<GifFile> file_;
    bool started_ = false;
    bool finished_ = false;
    platform::ScreenArea area_{};
    platform::Nanos first_{0};
    // The frame shown last, not yet written: its delay is known only when the next one comes.
    std::vector<std::uint8_t> pending_;
    // The frame before it, of a known delay of at least 20 ms: written once the pending frame
    // lasts as long, or at the end, taking a shorter last frame's time (and picture) into it.
    std::optional<Held> held_;
    std::int64_t accountedCentiseconds_ = 0;  // delays written and held, from the first frame
};

}  // namespace gm::recording
