/*
 * Emulates a picture-taking card behind a status port and a data port. One command on the data
 * port opens the shutter and notes the clock; the next closes it, takes a picture from the source
 * and turns it into one-bit dots by the time elapsed. The bytes wait in a queue that the data port
 * drains and the status port reports. A reset, held and then released through the status port,
 * drops both the open shutter and the queue.
 */
#include "platform/grabber_card.h"

#include <algorithm>

namespace gm::platform {

namespace {

constexpr std::uint16_t STATUS_PORT = 0x318, DATA_PORT = 0x319;
constexpr std::uint8_t RESET_HOLD = 0xC0, RESET_RELEASE = 0x28;
constexpr std::uint8_t OPEN_SHUTTER = 0xDB, CLOSE_AND_DELIVER = 0x1B, GO_IDLE = 0x9B;
constexpr std::uint8_t READY = 0x40, BYTE_WAITING = 0x80;
// Beyond an hour every dot but the black ones is lit anyway; the cap keeps the sums in range.
constexpr Nanos LONGEST_EXPOSURE{3'600'000'000'000LL};

}  // namespace

// Each card dot is the mean of the source rectangle it covers. Width and height must be at least
// 1.
GreyPicture scaleToCard(const std::uint8_t* grey, int width, int height, int stride) {
    GreyPicture out;
    for (int y = 0; y < CARD_LINES; ++y) {
        int top = y * height / CARD_LINES;
        // A source with fewer lines than the card would give empty rectangles; taking at least one
        // line repeats pixels instead and keeps `count` above zero.
        int bottom = std::max(top + 1, (y + 1) * height / CARD_LINES);
        for (int x = 0; x < CARD_DOTS; ++x) {
            int left = x * width / CARD_DOTS;
            int right = std::max(left + 1, (x + 1) * width / CARD_DOTS);
            std::uint64_t sum = 0;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx)
                    sum += grey[static_cast<std::size_t>(sy) * stride + sx];
            std::uint64_t count = static_cast<std::uint64_t>(bottom - top) * (right - left);
            // Adding half the count rounds to nearest: a sum of 7 over 2 pixels gives 4.
            out.grey[static_cast<std::size_t>(y * CARD_DOTS + x)] =
                static_cast<std::uint8_t>((sum + count / 2) / count);
        }
    }
    return out;
}

std::array<std::uint8_t, CARD_IMAGE_BYTES> exposeImage(const GreyPicture& picture, Nanos exposure) {
    std::array<std::uint8_t, CARD_IMAGE_BYTES> image{};
    // Clamping at zero comes before the cast, which would turn a negative time into a huge one.
    auto light =
        static_cast<std::uint64_t>(std::clamp(exposure, Nanos{0}, LONGEST_EXPOSURE).count());
    // A dot lights when grey times exposure reaches this product, which avoids a division. Grey
    // 128 just lights at the normal exposure, grey 64 needs twice that, and at half of it even 255
    // stays dark.
    const std::uint64_t needed = 128ULL * static_cast<std::uint64_t>(NORMAL_EXPOSURE.count());
    for (int y = 0; y < CARD_LINES; ++y)
        for (int x = 0; x < CARD_DOTS; ++x)
            if (picture.at(x, y) * light >= needed)
                image[static_cast<std::size_t>(y * (CARD_DOTS / 8) + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
    return image;
}

GrabberCard::GrabberCard(const Clock& clock, std::unique_ptr<PictureSource> source)
    : clock_(clock), source_(std::move(source)) {}

std::uint8_t GrabberCard::readPort(std::uint16_t port) {
    if (port == STATUS_PORT) {
        if (inReset_) return 0x00;
        return static_cast<std::uint8_t>(READY | (waiting_.empty() ? 0 : BYTE_WAITING));
    }
    // An empty queue reads as 00h, just like eight dark dots, so only the status bit tells them
    // apart.
    if (port != DATA_PORT || waiting_.empty()) return 0x00;
    std::uint8_t b = waiting_.front();
    waiting_.pop_front();
    return b;
}

void GrabberCard::writePort(std::uint16_t port, std::uint8_t value) {
    if (port == STATUS_PORT) {
        if (value == RESET_HOLD) {
            inReset_ = true;
        } else if (value == RESET_RELEASE && inReset_) {
            inReset_ = false;
            shutterOpenedAt_.reset();
            waiting_.clear();
        }
        return;
    }
    if (port == DATA_PORT && !inReset_) control(value);
}

void GrabberCard::control(std::uint8_t value) {
    switch (value) {
        case OPEN_SHUTTER:
            waiting_.clear();
            shutterOpenedAt_ = clock_.now();
            break;
        case CLOSE_AND_DELIVER:
            // Closing without an open shutter delivers nothing and leaves unread bytes in place.
            if (shutterOpenedAt_) deliver(clock_.now() - *shutterOpenedAt_);
            shutterOpenedAt_.reset();
            break;
        case GO_IDLE:
            shutterOpenedAt_.reset();
            waiting_.clear();
            break;
        default: break;
    }
}

void GrabberCard::deliver(Nanos exposure) {
    PictureTaken taken = source_->take();
    if (!taken.picture) {
        // Each distinct error is kept once, however often the program retries. The queue stays
        // empty, as opening the shutter cleared it.
        if (std::find(reports_.begin(), reports_.end(), taken.error) == reports_.end())
            reports_.push_back(taken.error);
        return;
    }
    auto image = exposeImage(*taken.picture, exposure);
    waiting_.assign(image.begin(), image.end());
}

}  // namespace gm::platform
