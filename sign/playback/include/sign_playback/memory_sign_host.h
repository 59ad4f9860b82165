#pragma once
// The machine a virtual sign's player runs on: the keys, retrace and screen of the machine it is
// shown on, the sign's own clock for the time field, the user graphics the sign holds, and no bell
// (a sign has none).

#include <functional>

#include "sign/schedule.h"
#include "sign/sign_memory.h"
#include "simulator/sign_host.h"

namespace gm::sign_playback {

class MemorySignHost final : public simulator::SignHost {
  public:
    // `machine` and `memory` outlive the host; `clock` gives the sign's clock now.
    MemorySignHost(simulator::SignHost& machine, const sign::SignMemory& memory,
                   std::function<sign::SignSeconds()> clock);

    std::optional<std::uint16_t> peekKey() override { return machine_.peekKey(); }
    std::uint16_t takeKey() override { return machine_.takeKey(); }
    bool inVerticalRetrace() override { return machine_.inVerticalRetrace(); }
    void showFrame(std::span<const std::uint8_t> rows, platform::ScreenArea area) override {
        machine_.showFrame(rows, area);
    }
    void disableInterrupts() override { machine_.disableInterrupts(); }
    void enableInterrupts() override { machine_.enableInterrupts(); }
    void bell() override {}
    platform::DosTime timeOfDay() override;
    // Slot k is the graphic the sign holds as number 101 + k.
    std::optional<graphics::GraphicHeader> userGraphicHeader(int slot) override;
    void readUserGraphic(int slot, std::span<std::uint8_t> into) override;

  private:
    const sign::StoredGraphic* graphic(int slot) const;

    simulator::SignHost& machine_;
    const sign::SignMemory& memory_;
    std::function<sign::SignSeconds()> clock_;
};

}  // namespace gm::sign_playback
