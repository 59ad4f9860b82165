#pragma once
// What a simulated sign needs from the machine it runs on: the keyboard as playback reads it,
// the retrace it paces travel and copies by, the screen its FrameBuffer goes to, the bell, the
// time of day for the time field and the user graphics a message names. The station's preview
// runs on the virtual PC (MachineSignHost); a virtual sign brings its own clock and graphics.

#include <cstdint>
#include <optional>
#include <span>

#include "graphics/graphic_header.h"
#include "platform/dos_types.h"
#include "platform/frame_observer.h"

namespace gm::simulator {

class SignHost {
  public:
    virtual ~SignHost() = default;

    // The next key without taking it (waits and animations end early on one), and taking it.
    virtual std::optional<std::uint16_t> peekKey() = 0;
    virtual std::uint16_t takeKey() = 0;
    // Port 3DAh, bit 3: the display is in its vertical retrace.
    virtual bool inVerticalRetrace() = 0;
    // The first rows of the FrameBuffer to both scan-line banks of the screen, in one step;
    // `area` is the sign picture on it.
    virtual void showFrame(std::span<const std::uint8_t> rows, platform::ScreenArea area) = 0;
    // Line operations run with interrupts disabled, as the sign's copy does.
    virtual void disableInterrupts() = 0;
    virtual void enableInterrupts() = 0;
    // DOS character 07h.
    virtual void bell() = 0;
    // The clock the time field reads.
    virtual platform::DosTime timeOfDay() = 0;
    // User graphic `slot` (0-99): its header, or nothing when the slot is empty.
    virtual std::optional<graphics::GraphicHeader> userGraphicHeader(int slot) = 0;
    // Its column bytes, as many as `into` holds (the header says how many there are).
    virtual void readUserGraphic(int slot, std::span<std::uint8_t> into) = 0;
};

// The virtual PC's keyboard, retrace, video memory, bell and DOS clock; no user graphics (the
// station's own host adds the RAMDISK's).
class MachineSignHost : public SignHost {
  public:
    std::optional<std::uint16_t> peekKey() override;
    std::uint16_t takeKey() override;
    bool inVerticalRetrace() override;
    void showFrame(std::span<const std::uint8_t> rows, platform::ScreenArea area) override;
    void disableInterrupts() override;
    void enableInterrupts() override;
    void bell() override;
    platform::DosTime timeOfDay() override;
    std::optional<graphics::GraphicHeader> userGraphicHeader(int slot) override;
    void readUserGraphic(int slot, std::span<std::uint8_t> into) override;
};

}  // namespace gm::simulator
