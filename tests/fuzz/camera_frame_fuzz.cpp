// A camera frame as the V4L2 source hands it on, with any format the device reports: width,
// height and bytes a line (the first 12 bytes, little-endian), then the frame. A picture comes
// only of a frame that holds every row, and each of its dots is a mean of frame bytes: within
// their least and greatest, and a frame of one grey gives that grey everywhere.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_property.h"
#include "host/camera_sources.h"

namespace {

using gm::fuzz::require;

std::uint32_t word(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) |
           static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::platform;
    if (size < 12) return 0;
    const std::uint32_t width = word(data), height = word(data + 4), perLine = word(data + 8);
    const std::span<const std::uint8_t> frame(data + 12, size - 12);
    const PictureTaken taken = videoFramePicture(frame, width, height, perLine);
    require(taken.picture.has_value() != !taken.error.empty());
    if (!taken.picture) return 0;

    const std::uint64_t stride = perLine ? perLine : width;
    require(width > 0 && height > 0 && stride >= width && frame.size() >= stride * height);
    const auto [least, greatest] = std::minmax_element(frame.begin(), frame.end());
    for (std::uint8_t dot : taken.picture->grey) require(dot >= *least && dot <= *greatest);

    const std::vector<std::uint8_t> grey(frame.size(), data[12]);
    const PictureTaken flat = videoFramePicture(grey, width, height, perLine);
    require(flat.picture.has_value());
    for (std::uint8_t dot : flat.picture->grey) require(dot == data[12]);
    return 0;
}
