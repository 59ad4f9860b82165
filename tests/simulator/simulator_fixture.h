#pragma once
// A machine on the virtual clock with a stand-in for the timer-tick service, and the station's
// state back at its initial value.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "config/tick_service.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_timing.h"
#include "simulator/sim_sign.h"

namespace gm::simulator::test {

// The station's preview, which these tests drive, and its parts by the names the tests use.
inline SignRenderer& preview = stationState.preview.renderer;
inline SimSign& simSign = stationState.preview.sign;
inline RendererState& renderer = stationState.preview.renderer.state;
inline std::uint8_t& holdTimer = stationState.preview.renderer.pacing.holdTimer;
inline std::uint8_t& stepTimer = stationState.preview.renderer.pacing.stepTimer;

// What the timer-tick service does to the countdowns.
inline void countDown() {
    if (holdTimer != 0) --holdTimer;
    if (stepTimer != 0) --stepTimer;
    if (config::linkTimer != 0) --config::linkTimer;
}

// Wants the program to look again at every retrace edge, as a front-end presenting every frame
// does: an idle reached through a key poll between two reads of port 3DAh then still wakes at
// the next edge instead of the next tick.
class FramePacedFrontEnd : public platform::FrontEnd {
  public:
    std::optional<platform::Nanos> deadline() const override {
        return platform::nextRetraceEdge(platform::Machine::current().clock().now());
    }
};

class SimulatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        machine.reset();  // one machine at a time: a machine ending hands back the one before it
        platform::MachineSetup s;
        s.clock = std::make_unique<platform::VirtualClock>();
        s.startDirectory = std::filesystem::temp_directory_path();
        machine = std::make_unique<platform::Machine>(std::move(s));
        machine->setFrontEnd(&frontEnd);
        pc::setTickVector(countDown);
        stationState.reset();
    }

    static void configure(int length, int lines, char mode) {
        config::configuration.signLength = static_cast<std::uint16_t>(length);
        config::configuration.lineCount = static_cast<std::uint8_t>(lines);
        config::configuration.displayMode = mode;
    }

    std::uint8_t frameByte(int row, int byte) const {
        return simSign.frameBuffer[static_cast<std::size_t>(row * FRAME_ROW_BYTES + byte)];
    }
    platform::Video& video() { return machine->video(); }
    platform::Nanos now() { return machine->clock().now(); }
    void pressKey(std::uint16_t code) { machine->keyboard().push({code, 0}); }

    FramePacedFrontEnd frontEnd;
    std::unique_ptr<platform::Machine> machine;
};

}  // namespace gm::simulator::test
