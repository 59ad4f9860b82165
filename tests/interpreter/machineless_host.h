#pragma once
// A sign host with no machine behind it: the retrace comes and goes at every look, each look for
// a key is a timer tick of the sign's own countdowns, the frames shown are kept, and after a set
// number of frames Esc is waiting (so playback ends there).

#include <cstdint>
#include <optional>
#include <vector>

#include "simulator/sign_host.h"
#include "simulator/sign_renderer.h"

namespace gm::message::test {

class MachinelessHost : public simulator::SignHost {
  public:
    // The countdowns it ticks: the renderer's, known once the renderer is built.
    simulator::SignPacing* pacing = nullptr;
    // Esc waits once this many frames have been shown; 0: never.
    std::size_t escAfterFrames = 0;
    std::vector<std::vector<std::uint8_t>> frames;

    std::optional<std::uint16_t> peekKey() override {
        if (pacing != nullptr) {
            if (pacing->holdTimer != 0) --pacing->holdTimer;
            if (pacing->stepTimer != 0) --pacing->stepTimer;
        }
        if (escAfterFrames != 0 && frames.size() >= escAfterFrames) return ESC;
        return std::nullopt;
    }
    std::uint16_t takeKey() override { return *peekKey(); }
    bool inVerticalRetrace() override { return retrace = !retrace; }
    void showFrame(std::span<const std::uint8_t> rows, platform::ScreenArea) override {
        frames.emplace_back(rows.begin(), rows.end());
    }
    void disableInterrupts() override {}
    void enableInterrupts() override {}
    void bell() override { ++bells; }
    platform::DosTime timeOfDay() override { return {9, 30, 0, 0}; }
    std::optional<graphics::GraphicHeader> userGraphicHeader(int) override { return std::nullopt; }
    void readUserGraphic(int, std::span<std::uint8_t>) override {}

    int bells = 0;

  private:
    static constexpr std::uint16_t ESC = 0x011B;
    bool retrace = false;
};

}  // namespace gm::message::test
