/*
 * Tells a front-end what blinks on the shown text page and when that next alters the picture.
 * blinkingOnScreen examines the video state, and nextBlinkChange combines its result with a time
 * to find the next phase edge.
 */
#include "common/blink_phase.h"

#include "platform/screen_image.h"

namespace gm::frontends {

using platform::Nanos;

namespace {

// The phases of platform/screen_image.cpp: the cursor flips every 8 frames, characters every 16.
constexpr std::int64_t kCursorFrames = 8;
constexpr std::int64_t kCharacterFrames = 16;

Nanos nextMultipleOfFrames(Nanos t, std::int64_t frames) {
    // The result lies strictly after t: with a period of 8 frames, a t of exactly 8 frames gives
    // 16, and so does 9.
    std::int64_t period = frames * platform::kFramePeriod.count();
    return Nanos{(t.count() / period + 1) * period};
}

}  // namespace

BlinkUse blinkingOnScreen(const platform::Video& v) {
    BlinkUse use;
    std::uint8_t mc = v.modeControl();
    if (!(mc & platform::ModeBits::kEnable) || (mc & platform::ModeBits::kGraphics)) return use;
    int cols = (mc & platform::ModeBits::kHighResText) ? 80 : 40;
    // A 40-column page has half the cells and so half the bytes, which also halves the distance
    // between page starts.
    std::size_t pageSize = cols == 80 ? platform::kTextPageSize : platform::kTextPageSize / 2;
    std::size_t base = static_cast<std::size_t>(v.displayPage()) * pageSize;
    if (platform::cursorVisible(v)) {
        platform::CursorPos c = v.cursorPosition(v.displayPage());
        use.cursor = c.row < 25 && c.column < cols;
    }
    if (mc & platform::ModeBits::kBlink) {
        // Each cell is a character byte followed by its attribute, hence the + 1. The scan stops
        // at the first attribute with bit 7 set.
        for (std::size_t cell = 0; cell < static_cast<std::size_t>(25 * cols) && !use.characters;
             ++cell)
            use.characters = v.peek(base + cell * 2 + 1) & 0x80;
    }
    return use;
}

std::optional<Nanos> nextBlinkChange(BlinkUse use, Nanos t) {
    // The character period is a multiple of the cursor period, so the cursor's edges cover both.
    if (use.cursor) return nextMultipleOfFrames(t, kCursorFrames);
    if (use.characters) return nextMultipleOfFrames(t, kCharacterFrames);
    return std::nullopt;
}

}  // namespace gm::frontends
