// The cost of one sign picture: renderAllLines and the copy to video memory for a 3-line,
// 128-column matrix sign, CPU time only (the wait for the retrace is left out). The counter
// percent_of_60Hz_frame is that cost as a share of one 60 Hz frame.

#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "platform/machine.h"
#include "simulator/sign_screen.h"

using namespace gm;
using namespace gm::simulator;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_RenderAndCopyFrame(benchmark::State& state) {
    platform::MachineSetup s;
    s.clock = std::make_unique<platform::VirtualClock>();
    s.startDirectory = std::filesystem::temp_directory_path();
    platform::Machine machine(std::move(s));
    config::configuration.signLength = 128;
    config::configuration.lineCount = 3;
    config::configuration.displayMode = 'M';
    initSignScreen(stationState.preview.renderer);
    drawSignFrame(stationState.preview.renderer);
    // A busy sign: every line full of differing columns.
    std::uint32_t seed = 12345;
    for (LineBuffer& line : stationState.preview.sign.lines)
        for (std::uint8_t& column : line) {
            seed = seed * 1103515245u + 12345u;
            column = static_cast<std::uint8_t>(seed >> 16);
        }

    double cpuBefore = cpuSeconds();
    for (auto _ : state) {
        renderAllLines(stationState.preview.renderer, LineSource::LINE_BUFFERS);
        copyFrameToVideo(stationState.preview.renderer);
        benchmark::DoNotOptimize(machine.video().ram().data());
    }
    double perPicture = (cpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["percent_of_60Hz_frame"] = 100.0 * perPicture * 60.0;
}
BENCHMARK(BM_RenderAndCopyFrame);

}  // namespace

BENCHMARK_MAIN();
