/*
 * Writes one animated GIF through giflib, storing for each frame only the rectangle that changed.
 * The calls go create, begin, frame for each picture, close. canvas_ keeps the last picture
 * written, and the next one is compared with it. The first failure is kept in error_; after it
 * frame() writes nothing more, and close() hands the text back, so a caller may leave the single
 * results unchecked.
 */
#include "gif_file.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gm::recording {

namespace {

constexpr int kMaxDelay = 65535;  // centiseconds a GIF frame can hold

struct Box {
    int left, top, width, height;
};

// The rectangle in which `now` differs from `before`; nullopt when they are equal.
std::optional<Box> changedBox(const std::vector<std::uint8_t>& before,
                              const std::vector<std::uint8_t>& now, int width, int height) {
    // The box starts inside out, so the first differing pixel sets all four edges, and right stays
    // -1 when there is none. With changes at x 1 and x 3 of row 2 the result is left 1, top 2,
    // width 3, height 1.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto i = static_cast<std::size_t>(y * width + x);
            if (before[i] == now[i]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return std::nullopt;
    return Box{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

std::unique_ptr<GifFile> GifFile::create(const std::filesystem::path& path, std::string& error) {
    // giflib's own open makes the file 0600; ours gets the mode every other output file gets.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int code = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &code);
    // Without a GIF handle nothing else owns fd, so it is closed here; otherwise it is closed
    // along with the GIF.
    if (!gif) {
        ::close(fd);
        error = "cannot write " + path.string() + ": " + GifErrorString(code);
        return nullptr;
    }
    EGifSetGifVersion(gif, true);  // GIF89a: delays and the loop block
    return std::unique_ptr<GifFile>(new GifFile(gif, path));
}

GifFile::GifFile(GifFileType* gif, std::filesystem::path path)
    : gif_(gif), path_(std::move(path)) {}

GifFile::~GifFile() {
    // A recording dropped without close() still gets its trailer, but an error from this late
    // close reaches nobody.
    if (gif_) close();
}

// Returns false so that callers can pass the result straight on. Only the first error is kept, as
// later ones tend to follow from it.
bool GifFile::fail(int code) {
    if (!error_) error_ = "cannot write " + path_.string() + ": " + GifErrorString(code);
    return false;
}

bool GifFile::begin(int width, int height, const std::array<platform::Rgb, 4>& colours) {
    width_ = width;
    height_ = height;
    canvas_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    GifColorType map[4];
    for (std::size_t i = 0; i < 4; ++i) map[i] = {colours[i].r, colours[i].g, colours[i].b};
    ColorMapObject* cmap = GifMakeMapObject(4, map);
    if (!cmap) return fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    int ok = EGifPutScreenDesc(gif_, width, height, 2, 0, cmap);
    // giflib keeps its own copy of the map, so ours is freed whether or not the call worked.
    GifFreeMapObject(cmap);
    if (ok == GIF_ERROR) return fail(gif_->Error);
    return true;
}

bool GifFile::frame(const std::vector<std::uint8_t>& pixels, int centiseconds) {
    if (error_) return false;
    // The first picture is written whole, whatever canvas_ holds, since there is nothing below it
    // yet.
    std::optional<Box> box =
        first_ ? Box{0, 0, width_, height_} : changedBox(canvas_, pixels, width_, height_);
    // Nothing changed: one pixel, repainted as it is, carries the frame's time.
    Box b = box.value_or(Box{0, 0, 1, 1});
    if (first_) {
        // The loop block goes before the first image: giflib writes a file-level one after the
        // last image, where players no longer look.
        static const GifByteType kNetscape[] = "NETSCAPE2.0";
        static const GifByteType kLoopForever[] = {1, 0, 0};
        // The four calls form one block and must stay in this order. The length 11 leaves out the
        // string's terminating zero.
        if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 11, kNetscape) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 3, kLoopForever) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif_) == GIF_ERROR)
            return fail(gif_->Error);
        first_ = false;
    }
    GraphicsControlBlock gcb{};
    // Patches rely on this: pixels outside a patch must stay as earlier frames left them.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = std::clamp(centiseconds, 0, kMaxDelay);
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // The delay belongs to the image that follows, so it goes out before the image descriptor.
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_ERROR)
        return fail(gif_->Error);
    if (EGifPutImageDesc(gif_, b.left, b.top, b.width, b.height, false, nullptr) == GIF_ERROR)
        return fail(gif_->Error);
    std::vector<GifPixelType> row(static_cast<std::size_t>(b.width));
    for (int y = b.top; y < b.top + b.height; ++y) {
        // pixels is always the full picture, so rows step by width_, not by the patch's width.
        for (int x = 0; x < b.width; ++x)
            row[static_cast<std::size_t>(x)] =
                pixels[static_cast<std::size_t>(y * width_ + b.left + x)];
        if (EGifPutLine(gif_, row.data(), b.width) == GIF_ERROR) return fail(gif_->Error);
    }
    // Taken over only once every row is out, as the base for the next comparison.
    canvas_ = pixels;
    return true;
}

std::optional<std::string> GifFile::close() {
    // A second close() touches no file and gives the same answer again.
    if (!gif_) return error_;
    int code = 0;
    if (EGifCloseFile(gif_, &code) == GIF_ERROR && !error_)
        error_ = "cannot write " + path_.string() + ": " + GifErrorString(code);
    gif_ = nullptr;
    return error_;
}

}  // namespace gm::recording
