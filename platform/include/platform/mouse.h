#pragma once
// The INT 33h mouse driver model: presence as the interrupt vector shows it, position in the
// driver's 640x200 virtual screen, buttons, limits and the visible count.

#include <cstdint>

#include "platform/dos_types.h"

namespace gm::platform {

enum class MouseKind { None, Iret, Driver };

class Mouse {
  public:
    explicit Mouse(MouseKind kind = MouseKind::None) : kind_(kind) {}
    MouseKind kind() const { return kind_; }

    // The INT 33h vector and the first byte of what it points to.
    FarPtr vector() const;
    std::uint8_t byteAtVector() const;

    // Driver functions (only meaningful with MouseKind::Driver).
    int reset();  // returns the button count (2), 0 when no driver; hides the pointer, centres it
    void show() { ++visible_; }
    void hide() { --visible_; }
    bool visible() const { return visible_ > 0; }
    void setHorizontalLimits(int min, int max);
    void setVerticalLimits(int min, int max);
    void setPosition(int x, int y);
    int x() const { return x_; }
    int y() const { return y_; }
    std::uint8_t buttons() const { return buttons_; }
    // The buttons down now and those pressed since the last call, which forgets them: a click
    // that went down and up between two looks is still seen once.
    std::uint8_t takeButtons();

    // From the front-end: position in driver coordinates, button bits (1 left, 2 right).
    void report(int x, int y, std::uint8_t buttons);

  private:
    MouseKind kind_;
    int x_ = 320, y_ = 100;
    int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
    int visible_ = -1;
    std::uint8_t buttons_ = 0;
    std::uint8_t pressedSince_ = 0;
};

}  // namespace gm::platform
