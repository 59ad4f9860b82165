#pragma once
// What the character and picture rendering remembers between calls: the placement and size of
// what comes next, the panel under construction, the open picture reference and the panel's
// animated picture. Kept by the SignRenderer and reset with its sign by resetSimSign.

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/graphic_limits.h"
#include "simulator/sim_sign.h"

namespace gm::simulator {

// The data of one user graphic: at most 3,000 bytes of column bytes.
inline constexpr std::size_t USER_GRAPHIC_DATA_LIMIT = graphics::MAX_GRAPHIC_DATA;

inline constexpr std::uint8_t STANDARD_BANK = 0x00;
inline constexpr std::uint8_t UNIQUE_BANK = 0x80;

// The animated picture of the panel: enough to draw its further frames where frame 1 went.
struct AnimationRecord {
    bool present = false;  // a panel's animated picture is remembered
    bool played = false;   // playAnimation has shown it
    bool userGraphic = false;
    int picture = 0;       // built-in picture number (userGraphic false)
    int frames = 0;        // frames of the picture
    int nextFrame = 1;     // index of the frame drawn next; 0 is frame 1
    int framesToShow = 0;  // frames after frame 1: frames - 1
    int line = 1;          // line and start column of frame 1
    int startColumn = 0;
    int width = 0;         // columns a frame takes on the sign (doubled for 7 high in wide)
    int pictureWidth = 0;  // columns a frame holds in the data
    int speed = 0;
    int height = 7;  // 7, 16 or 24
    SizeMode sizeMode = SizeMode::NORMAL;
    // A user graphic's data stream, kept here so that later pictures cannot change it.
    std::array<std::uint8_t, USER_GRAPHIC_DATA_LIMIT> userData{};
};

struct RendererState {
    // 0 panel mode; 1-4 travel at that speed.
    int travelSpeed = 0;
    // Added to every character code modulo 256: STANDARD_BANK or UNIQUE_BANK.
    std::uint8_t bank = STANDARD_BANK;
    // Per line (index 0-2): the line has received its first column in the current panel.
    std::array<bool, SIGN_LINES> lineWritten{};
    // Bits 0-2 for lines 1-3 written in the current panel; the effects read it.
    std::uint8_t writtenLines = 0;
    // Slim or wide was selected in the current panel.
    bool sizeSwitch = false;
    // The last three characters seen inside a picture reference; 0 is an empty slot.
    std::array<std::uint8_t, 3> pictureDigits{};
    bool pictureBracket = false;
    AnimationRecord animation;
    // A user graphic taller than 7 dots has switched the size mode to wide.
    bool tallPicture = false;
    // Line to which slim or wide returns when switched off; 0 none.
    int returnLine = 0;
    // Clear while the editor replays a message silently. Left alone by resetSimSign: the replay
    // clears it around its own reset.
    bool beep = true;

    bool travel() const { return travelSpeed != 0; }
};

// The data of the user graphic drawn now, read from its source.
using UserGraphicData = std::array<std::uint8_t, USER_GRAPHIC_DATA_LIMIT>;

}  // namespace gm::simulator
