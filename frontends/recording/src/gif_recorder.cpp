#include "recording/gif_recorder.h"

#include <algorithm>

#include "gif_file.h"
#include "platform/screen_image.h"
#include "platform/video.h"

namespace gm::recording {

namespace {

constexpr std::int64_t kNanosPerCentisecond = 10'000'000;
constexpr int kMaxDelay = 65535;
constexpr std::int64_t kMinDelay = 2;  // 20 ms: browsers slow anything shorter to 100 ms

// Program time since the first frame in whole centiseconds, rounded: the delays written are the
// differences of these, so they add up to the recording's time whatever the rounding.
std::int64_t centiseconds(platform::Nanos since) {
    // With frames at 0, 15, 30 and 45 ms this gives 0, 2, 3 and 5, so the delays are 2, 1 and 2: 5
    // in all, where rounding each 15 ms alone would give 6.
    return (since.count() + kNanosPerCentisecond / 2) / kNanosPerCentisecond;
}

std::vector<std::uint8_t> capture(const platform::Video& video, platform::ScreenArea a) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(a.width) *
                                     static_cast<std::size_t>(a.height));
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            pixels[static_cast<std::size_t>(y * a.width + x)] = video.pixel(a.x + x, a.y + y);
    return pixels;
}

// The sign area held within the 320x200 screen.
platform::ScreenArea clamped(platform::ScreenArea a) {
    a.x = std::clamp(a.x, 0, 319);
    a.y = std::clamp(a.y, 0, 199);
    // The limit depends on a.x, so the corner is clamped first: x 300 with width 40 becomes width
    // 20. At least one pixel is kept.
    a.width = std::clamp(a.width, 1, 320 - a.x);
    a.height = std::clamp(a.height, 1, 200 - a.y);
    return a;
}

}  // namespace

std::unique_ptr<GifRecorder> GifRecorder::create(const std::filesystem::path& path,
                                                 std::string& error) {
    std::unique_ptr<GifFile> file = GifFile::create(path, error);
    if (!file) return nullptr;
    return std::unique_ptr<GifRecorder>(new GifRecorder(std::move(file)));
}

GifRecorder::GifRecorder(std::unique_ptr<GifFile> file) : file_(std::move(file)) {}

GifRecorder::~GifRecorder() = default;

void GifRecorder::frameShown(const platform::Video& video, platform::ScreenArea area,
                             platform::Nanos at) {
    if (finished_) return;
    if (!started_) {
        area_ = clamped(area);
        first_ = at;
        std::array<std::uint8_t, 4> palette = platform::graphicsPalette(video.colourSelect());
        std::array<platform::Rgb, 4> colours{};
        for (std::size_t i = 0; i < 4; ++i) colours[i] = platform::kCgaColours[palette[i]];
        file_->begin(area_.width, area_.height, colours);
        started_ = true;
    } else {
        endPending(at);
    }
    pending_ = capture(video, area_);
}

void GifRecorder::endPending(platform::Nanos until) {
    const std::int64_t delay = centiseconds(until - first_) - accountedCentiseconds_;
    if (delay < kMinDelay) return;  // merged: the next picture shows for this time too
    writeHeld();
    held_ = Held{std::move(pending_), delay};
    accountedCentiseconds_ += delay;
}

void GifRecorder::writeHeld() {
    if (!held_) return;
    std::int64_t delay = held_->centiseconds;
    // A hold longer than one frame can carry goes on in unchanged one-pixel patches, none of
    // them shorter than the shortest frame.
    do {
        std::int64_t part = std::min<std::int64_t>(delay, kMaxDelay);
        if (delay - part > 0 && delay - part < kMinDelay) part -= kMinDelay;
        file_->frame(held_->pixels, static_cast<int>(part));
        delay -= part;
    } while (delay > 0);
    held_.reset();
}

std::optional<std::string> GifRecorder::finish(platform::Nanos end) {
    if (finished_) return std::nullopt;
    finished_ = true;
    if (!started_) {
        file_->begin(1, 1, {platform::Rgb{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
        file_->frame({0}, 0);
    } else {
        const std::int64_t rest = centiseconds(end - first_) - accountedCentiseconds_;
        if (held_ && rest < kMinDelay) {
            // Too short a last frame: its picture ends the one before, which takes its time.
            held_->pixels = std::move(pending_);
            held_->centiseconds += std::max<std::int64_t>(rest, 0);
        } else {
            writeHeld();
            held_ = Held{std::move(pending_), std::max<std::int64_t>(rest, 0)};
        }
        writeHeld();
    }
    return file_->close();
}

}  // namespace gm::recording
