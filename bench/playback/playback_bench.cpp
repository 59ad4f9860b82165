// bench_playback [REAL_SECONDS]: plays a 480-byte three-line message with pictures, animations,
// effects and travel text in review mode. First for 60 s of virtual time, as fast as the host
// goes: wall time and CPU per simulated second. Then for REAL_SECONDS (default 20) on the real
// clock: the CPU share of one core. Exits 1 when that share is 3% or more.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assembly/station_state.h"
#include "bench/cpu_time.h"
#include "config/config_record.h"
#include "config/tick_service.h"
#include "message/interpreter.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"

namespace {

using namespace gm;

using gm::bench::cpuSeconds;

// Braced byte codes select this overload and quoted text the one below, so a panel reads as
// alternating codes and words. Values are narrowed to one byte, and text goes in without a
// terminating null.
void append(std::vector<std::uint8_t>& to, std::initializer_list<int> bytes) {
    for (int b : bytes) to.push_back(static_cast<std::uint8_t>(b));
}
void append(std::vector<std::uint8_t>& to, const std::string& text) {
    to.insert(to.end(), text.begin(), text.end());
}

// Panels on three lines with built-in animations, a wide line, effects, a flash twice, travel
// text and the time, repeated to 478 content bytes.
std::vector<std::uint8_t> benchMessage() {
    std::vector<std::vector<std::uint8_t>> panels(5);
    append(panels[0], {0x91});
    append(panels[0], "SALE [19]");
    append(panels[0], {0x92});
    append(panels[0], "TODAY");
    append(panels[0], {0x93});
    append(panels[0], "[40,7]");
    append(panels[0], {0x0D});
    append(panels[1], {0x91, 0x96});
    append(panels[1], "BIG");
    append(panels[1], {0x96, 0x93});
    append(panels[1], "[61]");
    append(panels[1], {0x85});
    append(panels[2], {0x82});
    append(panels[2], "TRAVEL AT SPEED 2 ");
    append(panels[2], {0x97});
    append(panels[3], {0x91});
    append(panels[3], "[56]");
    append(panels[3], {0x92});
    append(panels[3], "NOW");
    append(panels[3], {0x8C, 0x8C});
    append(panels[4], {0x91, 0x9A, 0x92, 0x9B, 0x0D});

    std::vector<std::uint8_t> record = {0x97};
    // Cycles through the five panels, 72 bytes a round, and stops at the first that would pass
    // 478, so no panel is cut in the middle. Six rounds after the leading byte make 433, two more
    // panels (24 and 12) make 469, the next (20) would not fit, and nine dots fill the rest.
    for (std::size_t i = 0;; ++i) {
        const auto& p = panels[i % panels.size()];
        if (record.size() + p.size() > 478) break;
        record.insert(record.end(), p.begin(), p.end());
    }
    while (record.size() < 478) record.push_back('.');
    // These two closing bytes bring the record to the 480 that main checks for.
    record.push_back(0x0D);
    record.push_back(0x80);
    return record;
}

// benchTick takes no arguments, so play passes it the stopping tick through these two and must set
// both before installing the handler.
std::uint32_t escAtTick = 0;
std::uint32_t ticksSeen = 0;

// Runs the station's own tick handler first, so its timekeeping goes on. The equality test pushes
// Esc on a single tick, not on each one after it.
void benchTick() {
    config::tickHandler();
    if (++ticksSeen == escAtTick) platform::Machine::current().keyboard().push({0x011B, 0});
}

// Both times are in seconds of the host and cover the playMessage call alone, even under the
// virtual clock.
struct Run {
    double wall = 0, cpu = 0;
    std::uint64_t copies = 0;  // sign pictures copied to video memory
};

Run play(std::unique_ptr<platform::Clock> clock, double seconds,
         const std::vector<std::uint8_t>& record) {
    platform::MachineSetup setup;
    setup.clock = std::move(clock);
    setup.startDirectory = std::filesystem::temp_directory_path();
    platform::Machine machine(std::move(setup));
    config::configuration.signLength = 96;
    config::configuration.lineCount = 3;
    config::configuration.displayMode = 'M';
    ticksSeen = 0;
    // The length of the run reaches the playback only as a tick number, at about 18.2 ticks a
    // second: 60 s gives tick 1092, 20 s gives tick 364.
    escAtTick = static_cast<std::uint32_t>(seconds * 18.2065);
    Run run;
    machine.run([&] {
        pc::setTickVector(benchTick);
        simulator::resetTimers(stationState.preview.renderer);
        simulator::initSignScreen(stationState.preview.renderer);
        simulator::drawSignFrame(stationState.preview.renderer);
        editorMode = EditorMode::REVIEW;
        // Read after the screen is set up and the frame drawn, so that run.copies leaves those
        // writes out.
        std::uint64_t generation = machine.video().generation();
        auto wallStart = std::chrono::steady_clock::now();
        double cpuStart = cpuSeconds();
        message::playMessage(stationState.preview.interpreter, record);
        run.wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        run.cpu = cpuSeconds() - cpuStart;
        run.copies = machine.video().generation() - generation;
    });
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    double realSeconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    // atof returns 0 for text that is not a number, so such an argument ends here too.
    if (realSeconds <= 0) {
        std::fprintf(stderr, "usage: bench_playback [REAL_SECONDS]\n");
        return 2;
    }
    const std::vector<std::uint8_t> record = benchMessage();
    if (record.size() != 480) return 2;

    constexpr double VIRTUAL_SECONDS = 60;
    // This run is only printed; the exit status depends on the real-clock run.
    Run v = play(std::make_unique<platform::VirtualClock>(), VIRTUAL_SECONDS, record);
    std::printf(
        "virtual clock: %.0f s of playback (%llu video writes) in %.3f s wall, %.3f s CPU: "
        "%.2f ms wall and %.2f ms CPU per simulated second\n",
        VIRTUAL_SECONDS, static_cast<unsigned long long>(v.copies), v.wall, v.cpu,
        1000 * v.wall / VIRTUAL_SECONDS, 1000 * v.cpu / VIRTUAL_SECONDS);

    Run r = play(std::make_unique<platform::RealClock>(), realSeconds, record);
    // For example, 0.5 s of CPU over 20 s of wall time is 2.5%, which passes; exactly 3% fails.
    double share = r.wall > 0 ? 100 * r.cpu / r.wall : 0;
    std::printf(
        "real clock: %.2f s of playback (%llu video writes), %.1f ms CPU, %.2f%% of one "
        "core (limit 3%%)\n",
        r.wall, static_cast<unsigned long long>(r.copies), 1000 * r.cpu, share);
    return share < 3.0 ? 0 : 1;
}
