// A V4L2 capture device through libv4l2, which converts whatever the camera sends to the planar
// YUV 4:2:0 asked for here; its first plane is the grey picture. libv4l2 (and the converters it
// brings) is loaded when a camera is first opened, not at every start of the program.

#include <dlfcn.h>
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "host/camera_sources.h"

namespace gm::platform {

namespace {

constexpr int FRAME_WAIT_MS = 2000;
// Beyond any capture device's frames; below them the card's scaling keeps its sums in range.
constexpr std::uint32_t kLargestFrameSide = 16384;
constexpr std::uint32_t kLargestFrameLine = 4 * kLargestFrameSide;

// libv4l2's calls, from the library loaded on first use; all null when it cannot be loaded.
struct V4l2Calls {
    decltype(&::v4l2_open) open = nullptr;
    decltype(&::v4l2_close) close = nullptr;
    decltype(&::v4l2_ioctl) ioctl = nullptr;
    decltype(&::v4l2_read) read = nullptr;
    std::string error;  // why the library could not be loaded
};

const V4l2Calls& v4l2() {
    static const V4l2Calls calls = [] {
        V4l2Calls c;
        void* library = dlopen("libv4l2.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            c.error = why ? why : "libv4l2.so.0 not found";
            return c;
        }
        c.open = reinterpret_cast<decltype(c.open)>(dlsym(library, "v4l2_open"));
        c.close = reinterpret_cast<decltype(c.close)>(dlsym(library, "v4l2_close"));
        c.ioctl = reinterpret_cast<decltype(c.ioctl)>(dlsym(library, "v4l2_ioctl"));
        c.read = reinterpret_cast<decltype(c.read)>(dlsym(library, "v4l2_read"));
        if (!c.open || !c.close || !c.ioctl || !c.read)
            c = V4l2Calls{.error = "libv4l2.so.0 lacks the calls a camera needs"};
        return c;
    }();
    return calls;
}

std::string why(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO: return "no such camera device";
        case EBUSY: return "the camera is in use by another program";
        case EACCES:
        case EPERM: return "no permission to use the camera";
        default: return std::strerror(error);
    }
}

class VideoDeviceSource final : public PictureSource {
  public:
    VideoDeviceSource(std::string device, int fd, const v4l2_pix_format& format)
        : device_(std::move(device)), fd_(fd), format_(format), frame_(format.sizeimage) {}
    ~VideoDeviceSource() override { v4l2().close(fd_); }

    PictureTaken take() override {
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, FRAME_WAIT_MS);
        if (ready <= 0) return {std::nullopt, "camera " + device_ + ": no frame within 2 seconds"};
        ssize_t got = v4l2().read(fd_, frame_.data(), frame_.size());
        if (got < 0) return {std::nullopt, "camera " + device_ + ": " + why(errno)};
        PictureTaken taken =
            videoFramePicture(std::span(frame_).first(static_cast<std::size_t>(got)), format_.width,
                              format_.height, format_.bytesperline);
        if (!taken.picture) taken.error = "camera " + device_ + ": " + taken.error;
        return taken;
    }

  private:
    std::string device_;
    int fd_;
    v4l2_pix_format format_;
    std::vector<std::uint8_t> frame_;
};

}  // namespace

PictureTaken videoFramePicture(std::span<const std::uint8_t> frame, std::uint32_t width,
                               std::uint32_t height, std::uint32_t bytesPerLine) {
    const std::uint64_t stride = bytesPerLine ? bytesPerLine : width;
    // A driver reports the format; lines shorter than the picture is wide, or sizes beyond what
    // the scaling counts in, are not a frame to read.
    if (width == 0 || height == 0 || width > kLargestFrameSide || height > kLargestFrameSide ||
        stride < width || stride > kLargestFrameLine)
        return {std::nullopt, "gives no picture this station can read"};
    if (frame.size() < stride * height) return {std::nullopt, "short frame"};
    return {scaleToCard(frame.data(), static_cast<int>(width), static_cast<int>(height),
                        static_cast<int>(stride)),
            {}};
}

CameraOpen openVideoDevice(const std::string& device) {
    const V4l2Calls& v4l2 = gm::platform::v4l2();
    if (!v4l2.open) return {nullptr, "camera " + device + ": cannot load libv4l2: " + v4l2.error};
    int fd = v4l2.open(device.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return {nullptr, "camera " + device + ": " + why(errno)};
    auto fail = [&](const std::string& text) {
        v4l2.close(fd);
        return CameraOpen{nullptr, "camera " + device + ": " + text};
    };
    v4l2_capability caps{};
    if (v4l2.ioctl(fd, VIDIOC_QUERYCAP, &caps) < 0) return fail("not a video device");
    if (!(caps.device_caps & V4L2_CAP_VIDEO_CAPTURE) &&
        !(caps.capabilities & V4L2_CAP_VIDEO_CAPTURE))
        return fail("not a capture device");
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = 320;
    format.fmt.pix.height = 240;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUV420;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (v4l2.ioctl(fd, VIDIOC_S_FMT, &format) < 0) return fail(why(errno));
    if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUV420 || format.fmt.pix.width == 0 ||
        format.fmt.pix.height == 0)
        return fail("gives no picture this station can read");
    return {std::make_unique<VideoDeviceSource>(device, fd, format.fmt.pix), {}};
}

}  // namespace gm::platform
