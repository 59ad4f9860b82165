#pragma once
// The frame-grabber card itself, behind ports 318h (status / reset) and 319h (control / data),
// with a camera source in front of it.
//
// Port exchange:
// - Write 318h: C0h holds the card in reset (status 00h), 28h then releases it: idle, nothing to
//   deliver, status 40h.
// - Read 318h: bit 6 ready for a control byte (always, out of reset); bit 7 an image byte waits.
// - Write 319h: DBh opens the shutter; 1Bh closes it and delivers the image (1,024 bytes, 64
//   lines of 16 bytes, the leftmost dot in bit 7, a set bit lit); 9Bh idles, dropping what was not
//   read. 1Bh without an open shutter delivers nothing.
// - Read 319h: the next image byte (00h when none waits).
//
// How a picture becomes dots: the shutter stays open for the program time between DBh and 1Bh;
// a grey level g (0-255) of the picture gathers g x exposure light, and a dot is lit where that
// reaches what grey 128 gathers in NORMAL_EXPOSURE. A longer exposure lights more dots. A picture
// the source cannot give leaves the card with nothing to deliver, as a card that stops answering.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/grabber.h"

namespace gm::platform {

inline constexpr int CARD_DOTS = 128;
inline constexpr int CARD_LINES = 64;
inline constexpr std::size_t CARD_IMAGE_BYTES = CARD_DOTS / 8 * CARD_LINES;  // 1,024

// What a station's exposure of 1200 x 393 count-down passes gives.
inline constexpr Nanos NORMAL_EXPOSURE{1200LL * 393 * kCountdownPassTime.count()};

// A camera picture at the card's size: 64 lines of 128 grey levels (0 black, 255 white).
struct GreyPicture {
    std::array<std::uint8_t, CARD_DOTS * CARD_LINES> grey{};
    std::uint8_t at(int x, int y) const {
        return grey[static_cast<std::size_t>(y * CARD_DOTS + x)];
    }
};

struct PictureTaken {
    std::optional<GreyPicture> picture;
    std::string error;  // why there is none
};

// What stands in front of the card: a file, a folder of files, a camera device.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    // One picture for one exposure.
    virtual PictureTaken take() = 0;
};

// Scales a grey image of any size to the card's 128 x 64 (each card dot the mean of the pixels it
// covers). `stride` is the bytes from one row to the next.
GreyPicture scaleToCard(const std::uint8_t* grey, int width, int height, int stride);

// The card's dots of `picture` exposed for `exposure`.
std::array<std::uint8_t, CARD_IMAGE_BYTES> exposeImage(const GreyPicture& picture, Nanos exposure);

class GrabberCard final : public CameraBackend {
  public:
    // `clock` is the machine's and outlives the card.
    GrabberCard(const Clock& clock, std::unique_ptr<PictureSource> source);

    std::uint8_t readPort(std::uint16_t port) override;
    void writePort(std::uint16_t port, std::uint8_t value) override;
    std::vector<std::string> reports() const override { return reports_; }

  private:
    void control(std::uint8_t value);
    void deliver(Nanos exposure);

    const Clock& clock_;
    std::unique_ptr<PictureSource> source_;
    bool inReset_ = false;
    std::optional<Nanos> shutterOpenedAt_;
    std::deque<std::uint8_t> waiting_;
    std::vector<std::string> reports_;
};

}  // namespace gm::platform
