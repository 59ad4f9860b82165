// Camera frames as the V4L2 source hands them on: a picture of a frame that holds every row, a
// clear error for a format the frame cannot be read by.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/camera_sources.h"

namespace gm::platform {
namespace {

TEST(VideoFrame, RowsPaddedToTheirBytesALineScaleAsThePictureItself) {
    // 16 x 8, 24 bytes a line: the picture's 16 bytes of each row, then 8 of padding (white).
    std::vector<std::uint8_t> frame(24 * 8, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) frame[static_cast<std::size_t>(y * 24 + x)] = 40;
    PictureTaken t = videoFramePicture(frame, 16, 8, 24);
    ASSERT_TRUE(t.picture) << t.error;
    for (std::uint8_t dot : t.picture->grey) EXPECT_EQ(dot, 40);

    PictureTaken packed = videoFramePicture(std::vector<std::uint8_t>(16 * 8, 7), 16, 8, 0);
    ASSERT_TRUE(packed.picture) << "0 bytes a line: the lines are as long as the frame is wide";
    EXPECT_EQ(packed.picture->at(127, 63), 7);
}

TEST(VideoFrame, AFrameItsFormatDoesNotDescribeGivesAnErrorNotAPicture) {
    struct Case {
        const char* what;
        std::uint32_t width, height, perLine;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"fewer bytes than its rows", 32, 32, 0, 500},
        // Found by fuzz_camera_frame: lines shorter than the frame is wide read past the frame.
        {"lines shorter than the width", 64, 4, 16, 64},
        {"a width beyond int", 0x80000000u, 1, 0, 64},
        {"no width", 0, 8, 16, 128},
        {"no height", 16, 0, 16, 128},
        {"bytes a line beyond int", 1, 1, 0x80000000u, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureTaken t =
            videoFramePicture(std::vector<std::uint8_t>(c.bytes, 9), c.width, c.height, c.perLine);
        EXPECT_FALSE(t.picture);
        EXPECT_FALSE(t.error.empty());
    }
}

}  // namespace
}  // namespace gm::platform
