#pragma once
// The machine the station's preview runs on: the virtual PC's keyboard, retrace, video memory,
// bell and clock, and the user graphics of the station's RAMDISK.

#include "simulator/sign_host.h"

namespace gm {

class StationSignHost final : public simulator::MachineSignHost {
  public:
    std::optional<graphics::GraphicHeader> userGraphicHeader(int slot) override;
    void readUserGraphic(int slot, std::span<std::uint8_t> into) override;
};

}  // namespace gm
