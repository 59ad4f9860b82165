#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/camera_sources.h"

// A camera picture file is outside bytes: a PNG of the input's size and grey level, then damaged
// where the input says. An undamaged one reads back as that level everywhere; a damaged one reads
// or gives an error naming the file, never anything else.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int w = 1 + data[0] % 200, h = 1 + data[1] % 100;
    const std::uint8_t level = data[2];
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(w * h), level);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_get_memory_size(image, bytes, 0, grey.data(), 0, nullptr)) std::abort();
    std::vector<std::uint8_t> file(bytes);
    if (!png_image_write_to_memory(&image, file.data(), &bytes, 0, grey.data(), 0, nullptr))
        std::abort();
    file.resize(bytes);
    // Each further pair of input bytes: a position and a value to put there.
    for (std::size_t i = 3; i + 1 < size; i += 2)
        file[(data[i] * 7u + i) % file.size()] = data[i + 1];
    if (size % 2 == 0 && size > 3) file.resize(file.size() * data[3] / 256);  // cut short

    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("gm-fuzz-camera-" + std::to_string(::getpid()) + ".png");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    gm::platform::PictureTaken taken = gm::platform::readPngPicture(path);
    std::filesystem::remove(path);
    const bool undamaged = size == 3;
    if (taken.picture) {
        if (undamaged)
            for (std::uint8_t g : taken.picture->grey)
                if (g != level) std::abort();
    } else if (taken.error.find(path.string()) == std::string::npos || undamaged) {
        std::abort();
    }
    return 0;
}
