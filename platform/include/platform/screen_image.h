#pragma once
// What the CGA card shows for the video state: a 640x400 picture (text mode with 8x16 glyphs,
// mode 4 with every pixel doubled), and the text layer as the dumps and the terminal show it.
// All front-ends draw through this, so they show the same screen for the same video RAM.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/video.h"

namespace gm::platform {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The 16 colours of the CGA card.
extern const std::array<Rgb, 16> kCgaColours;

struct ScreenImage {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;
    std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(kWidth * kHeight * 3);
    Rgb at(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
        return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Blink phases at time `t`: the cursor blinks every 8 frames, blinking characters every 16.
bool cursorBlinkOn(Nanos t);
bool characterBlinkOn(Nanos t);

// True when the text cursor is shown at all (its start line within the cell, not disabled).
bool cursorVisible(const Video& v);
// The 16 CGA colour indexes the four mode-4 pixel values show, from port 3D9h.
std::array<std::uint8_t, 4> graphicsPalette(std::uint8_t colourSelect);
// Foreground and background colour a text attribute shows under the mode-control register
// (bit 7 is blink or bright background).
std::pair<std::uint8_t, std::uint8_t> textColours(std::uint8_t attr, std::uint8_t modeControl,
                                                  bool blinkOn);

void renderScreen(const Video& v, Nanos t, ScreenImage& out);

// The 25 rows of the shown screen as UTF-8 (80 characters a row in text mode, the 40-column text
// layer in graphics mode), trailing blanks kept.
std::vector<std::string> screenTextRows(const Video& v);
// The attribute of each cell (text modes) or the colour a character was drawn in (graphics).
std::vector<std::vector<std::uint8_t>> screenAttributeRows(const Video& v);

// Writes an RGB PNG; false on failure.
bool writePng(const std::filesystem::path& file, const ScreenImage& image);

}  // namespace gm::platform
