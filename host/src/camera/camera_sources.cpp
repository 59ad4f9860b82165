/*
 * Turns the camera setting into a picture source, trying none, a video device, a folder and a PNG
 * file in that order. Opening decodes no picture: each take() goes back to the disk and leaves
 * decoding and scaling to readPngPicture. A failed exposure comes back as error text, and the
 * source stays usable for the next one.
 */
#include "host/camera_sources.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace gm::platform {

namespace fs = std::filesystem;

namespace {

class PngFileSource final : public PictureSource {
  public:
    explicit PngFileSource(fs::path file) : file_(std::move(file)) {}
    // Read at every exposure, so a picture changed on disk is what the next capture shows.
    PictureTaken take() override { return readPngPicture(file_); }

  private:
    fs::path file_;
};

class FolderSource final : public PictureSource {
  public:
    explicit FolderSource(fs::path folder) : folder_(std::move(folder)) {}

    // The folder is listed anew each time: pictures added while the station runs join in.
    PictureTaken take() override {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
            if (isPngName(it->path()) && it->is_regular_file(ec)) files.push_back(it->path());
        if (ec) return {std::nullopt, "camera folder " + folder_.string() + ": " + ec.message()};
        if (files.empty())
            return {std::nullopt, "camera folder " + folder_.string() + " holds no PNG picture"};
        // Directory iteration has no set order; sorting makes the round repeatable.
        std::sort(files.begin(), files.end());
        // The count is reduced by the present number of files, so it stays in range when files
        // come or go: with 3 files, count 4 takes files[1].
        return readPngPicture(files[next_++ % files.size()]);
    }

  private:
    fs::path folder_;
    std::size_t next_ = 0;
};

}  // namespace

bool isPngName(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

CameraOpen openCamera(std::string_view setting, const fs::path& station) {
    if (setting == "none" || setting.empty()) return {};
    std::string s(setting);
    if (s.rfind("/dev/video", 0) == 0) return openVideoDevice(s);
    fs::path p(s);
    if (p.is_relative()) p = station / p;
    std::error_code ec;
    if (fs::is_directory(p, ec)) return {std::make_unique<FolderSource>(p), {}};
    // An existing file is accepted whatever its name, a missing one only when it ends in .png.
    if (fs::is_regular_file(p, ec) || (!fs::exists(p, ec) && isPngName(p)))
        return {std::make_unique<PngFileSource>(p), {}};
    return {nullptr, "camera " + s + ": no such picture file or folder"};
}

}  // namespace gm::platform
