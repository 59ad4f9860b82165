#pragma once
// One GIF being written through giflib: a 4-colour picture, the loop block on its first frame,
// and frames as patches laid over what the frames before left (nothing is disposed).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_image.h"

struct GifFileType;

namespace gm::recording {

class GifFile {
  public:
    // nullptr and `error` when the file cannot be created.
    static std::unique_ptr<GifFile> create(const std::filesystem::path& path, std::string& error);
    ~GifFile();

    // Once, before the first frame: the picture's size and its four colours.
    bool begin(int width, int height, const std::array<platform::Rgb, 4>& colours);
    // A whole picture of width x height colour indexes (0-3), shown for `centiseconds`: written as
    // the rectangle in which it differs from the picture before (one pixel when it does not).
    bool frame(const std::vector<std::uint8_t>& pixels, int centiseconds);
    // Trailer and close; the error text of the first failure, if any.
    std::optional<std::string> close();

  private:
    GifFile(GifFileType* gif, std::filesystem::path path);
    bool fail(int code);

    GifFileType* gif_;
    std::filesystem::path path_;
    int width_ = 0, height_ = 0;
    bool first_ = true;
    std::vector<std::uint8_t> canvas_;
    std::optional<std::string> error_;
};

}  // namespace gm::recording
