#pragma once
// When the picture of an unchanged video state changes by itself: the text cursor and characters
// with the blink attribute follow machine time (platform::cursorBlinkOn, characterBlinkOn), so a
// front-end that shows them redraws at their phase changes and otherwise only when the video
// state changed.

#include <optional>

#include "platform/clock.h"
#include "platform/video.h"

namespace gm::frontends {

struct BlinkUse {
    bool cursor = false;      // a visible text cursor is on the shown page
    bool characters = false;  // the blink bit is set and a shown cell has attribute bit 7
    bool any() const { return cursor || characters; }
};

// What blinks on the shown screen. Nothing blinks in graphics mode or with the display off.
BlinkUse blinkingOnScreen(const platform::Video& v);

// The first moment after `t` at which a phase in `use` flips; nullopt when nothing blinks.
std::optional<platform::Nanos> nextBlinkChange(BlinkUse use, platform::Nanos t);

}  // namespace gm::frontends
