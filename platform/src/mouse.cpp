/*
 * Holds an emulated mouse's position, limits and buttons. report() brings in new input: it clamps
 * the position and latches fresh presses, which takeButtons() hands out once, so a click shorter
 * than the polling interval still reaches the program. Later moves obey the limits set last, until
 * reset() restores 0..639 by 0..199.
 */
#include "platform/mouse.h"

#include <algorithm>

namespace gm::platform {

FarPtr Mouse::vector() const {
    switch (kind_) {
        case MouseKind::None: return FarPtr{0, 0};
        case MouseKind::Iret: return FarPtr{0xF000, 0xFF53};  // the BIOS's lone IRET
        case MouseKind::Driver: return FarPtr{0xC800, 0x0010};
    }
    return FarPtr{};
}

std::uint8_t Mouse::byteAtVector() const {
    switch (kind_) {
        case MouseKind::None: return 0x00;
        case MouseKind::Iret: return 0xCF;
        case MouseKind::Driver: return 0xE9;  // a jump into the driver
    }
    return 0;
}

int Mouse::reset() {
    if (kind_ != MouseKind::Driver) return 0;
    minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
    x_ = 320, y_ = 100;
    visible_ = -1;
    pressedSince_ = 0;
    return 2;
}

void Mouse::setHorizontalLimits(int min, int max) {
    // Reversed limits are put in order, because std::clamp needs low <= high.
    minX_ = std::min(min, max), maxX_ = std::max(min, max);
    x_ = std::clamp(x_, minX_, maxX_);
}

void Mouse::setVerticalLimits(int min, int max) {
    minY_ = std::min(min, max), maxY_ = std::max(min, max);
    y_ = std::clamp(y_, minY_, maxY_);
}

void Mouse::setPosition(int x, int y) {
    x_ = std::clamp(x, minX_, maxX_);
    y_ = std::clamp(y, minY_, maxY_);
}

void Mouse::report(int x, int y, std::uint8_t buttons) {
    setPosition(x, y);
    // Latches buttons down now but up before: going from 01h to 03h adds 02h. Must run before
    // buttons_ is overwritten.
    pressedSince_ |= static_cast<std::uint8_t>(buttons & ~buttons_ & 0x07);
    buttons_ = buttons & 0x07;
}

std::uint8_t Mouse::takeButtons() {
    const std::uint8_t seen = buttons_ | pressedSince_;
    pressedSince_ = 0;
    return seen;
}

}  // namespace gm::platform
