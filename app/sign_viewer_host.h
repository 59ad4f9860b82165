#pragma once
// The machine of the virtual sign viewer (--show-sign): the virtual PC's, with the keys that end
// the viewer (Esc and F10, as Esc; Ctrl-C as itself) and every other key refused with the bell,
// the player's tick countdowns following the timer tick, and a look round every half second
// (`watch`) that can stop what plays (the sign's memory changed, or what runs is due to change).

#include <cstdint>
#include <functional>
#include <optional>

#include "simulator/sign_host.h"
#include "simulator/sign_renderer.h"

namespace gm::app {

class SignViewerHost final : public simulator::MachineSignHost {
  public:
    // True: stop what plays; it is asked at most every kWatchTicks.
    using Watch = std::function<bool()>;
    static constexpr std::uint32_t kWatchTicks = 9;

    void follow(simulator::SignPacing& pacing, Watch watch);

    std::optional<std::uint16_t> peekKey() override;
    std::uint16_t takeKey() override;

    // Esc or F10 was taken: the viewer is to end.
    bool ended() const { return ended_; }

  private:
    void tick();

    simulator::SignPacing* pacing_ = nullptr;
    Watch watch_;
    std::uint32_t lastTick_ = 0;
    std::uint32_t lastWatch_ = 0;
    bool stop_ = false;
    bool ended_ = false;
};

}  // namespace gm::app
