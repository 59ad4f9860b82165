/*
 * Decodes a PNG through libpng's simplified API, header first and pixels second, and scales the
 * grey levels to the card. The size check stands between the two steps, so the pixel buffer is
 * only allocated for sides of 1 to 16384. Each failure returns no picture and a text naming the
 * file.
 */
#include <png.h>

#include <vector>

#include "host/camera_sources.h"

namespace gm::platform {

PictureTaken readPngPicture(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::string name = file.string();
    if (!png_image_begin_read_from_file(&image, name.c_str())) {
        std::string why = image.message[0] ? image.message : "unreadable";
        png_image_free(&image);
        return {std::nullopt, "camera picture " + name + ": " + why};
    }
    image.format = PNG_FORMAT_GRAY;  // alpha is composed over the black background
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return {std::nullopt, "camera picture " + name + ": size out of range"};
    }
    std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, grey.data(), 0, nullptr)) {
        std::string why = image.message[0] ? image.message : "unreadable";
        png_image_free(&image);
        return {std::nullopt, "camera picture " + name + ": " + why};
    }
    // Row stride 0 in the read packs the rows, so the width also serves as the stride.
    int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    return {scaleToCard(grey.data(), w, h, w), {}};
}

}  // namespace gm::platform
