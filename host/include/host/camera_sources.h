#pragma once
// What the `camera` host setting names as the card's camera: `none`; a PNG file (read anew at
// every exposure); a folder whose PNG files are taken one an exposure in name order, round and
// round; or a V4L2 capture device (/dev/video0), one frame an exposure.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/grabber_card.h"

namespace gm::platform {

// Reads a PNG file (any size, colour or grey, with or without alpha over black) scaled to the
// card's 128 x 64 grey levels.
PictureTaken readPngPicture(const std::filesystem::path& file);

struct CameraOpen {
    std::unique_ptr<PictureSource> source;  // null for none, and when it cannot be opened
    std::string error;                      // why it cannot be opened ("" when all is well)
};

// Opens the camera `setting` names; a relative path is taken from `station`. A PNG file that is
// not there (yet) is opened all the same: each capture reads it and tells why it cannot.
CameraOpen openCamera(std::string_view setting, const std::filesystem::path& station);

// A file name ending ".png", in any case.
bool isPngName(const std::filesystem::path& file);

// A V4L2 device (a setting starting "/dev/video"). The error says when it is missing or busy.
CameraOpen openVideoDevice(const std::string& device);

// A frame as a V4L2 device hands it on (planar YUV 4:2:0: its first plane is the grey picture,
// `bytesPerLine` from one row to the next, 0 for the width), scaled to the card; an error when the
// frame is short.
PictureTaken videoFramePicture(std::span<const std::uint8_t> frame, std::uint32_t width,
                               std::uint32_t height, std::uint32_t bytesPerLine);

}  // namespace gm::platform
