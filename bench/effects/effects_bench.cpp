// bench_effects [REAL_SECONDS]: first the cost of one effect step (render all three lines of a
// 128-column matrix sign from the shadow lines, copy the frame to video memory) as a share of a
// 60 Hz frame; then each effect code's whole run on the virtual clock (CPU per run); then review
// playback of a message that uses every effect, for REAL_SECONDS (default 10) on the real clock:
// the CPU share of one core. Exits 1 when that share is 3% or more.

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
#include "simulator/sim_sign.h"

namespace {

using namespace gm;

using gm::bench::cpuSeconds;

std::uint32_t escAtTick = 0;
std::uint32_t ticksSeen = 0;

void benchTick() {
    config::tickHandler();
    if (escAtTick != 0 && ++ticksSeen == escAtTick)
        platform::Machine::current().keyboard().push({0x011B, 0});
}

void configureSign() {
    config::configuration.signLength = 128;
    config::configuration.lineCount = 3;
    config::configuration.displayMode = 'M';
}

void setUpSign() {
    pc::setTickVector(benchTick);
    simulator::resetTimers(stationState.preview.renderer);
    simulator::initSignScreen(stationState.preview.renderer);
    simulator::drawSignFrame(stationState.preview.renderer);
    editorMode = EditorMode::REVIEW;
}

std::unique_ptr<platform::Machine> makeMachine(std::unique_ptr<platform::Clock> clock) {
    platform::MachineSetup setup;
    setup.clock = std::move(clock);
    setup.startDirectory = std::filesystem::temp_directory_path();
    return std::make_unique<platform::Machine>(std::move(setup));
}

// Render all lines from the shadow lines and copy the frame: the work of one step.
double stepMicroseconds() {
    auto machine = makeMachine(std::make_unique<platform::VirtualClock>());
    configureSign();
    double perStep = 0;
    machine->run([&] {
        setUpSign();
        for (auto& line : stationState.preview.sign.shadowLines)
            for (std::size_t x = 0; x < line.size(); ++x)
                line[x] = static_cast<std::uint8_t>(x * 37);
        constexpr int kSteps = 20000;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            stationState.preview.sign.shadowLines[0][static_cast<std::size_t>(i % 128)] ^= 0x5A;
            simulator::renderAllLines(stationState.preview.renderer,
                                      simulator::LineSource::SHADOW_LINES);
            simulator::copyFrameToVideo(stationState.preview.renderer);
        }
        perStep =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count() /
            kSteps;
    });
    return perStep;
}

std::vector<std::uint8_t> withText(std::initializer_list<int> codes) {
    std::vector<std::uint8_t> r;
    for (int c : codes) r.push_back(static_cast<std::uint8_t>(c));
    return r;
}

// Three lines of text and then the effect, in a message played until its first pass ends.
std::vector<std::uint8_t> effectMessage(std::uint8_t code) {
    std::vector<std::uint8_t> r = withText({0x97, 0x91});
    for (char c : std::string("EFFECT")) r.push_back(static_cast<std::uint8_t>(c));
    r.push_back(0x92);
    for (char c : std::string("ON THE")) r.push_back(static_cast<std::uint8_t>(c));
    r.push_back(0x93);
    for (char c : std::string("SIGN")) r.push_back(static_cast<std::uint8_t>(c));
    r.push_back(code);
    r.push_back(0x80);
    return r;
}

const std::uint8_t kEffects[] = {0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C,
                                 0x8D, 0x8F, 0x90, 0xAA, 0xAB, 0xAC, 0xAE, 0xAF};

// One pass of each effect's message on the virtual clock: CPU per run and frames shown.
void effectRuns() {
    for (std::uint8_t code : kEffects) {
        auto machine = makeMachine(std::make_unique<platform::VirtualClock>());
        configureSign();
        std::vector<std::uint8_t> record = effectMessage(code);
        double cpu = 0;
        std::uint64_t frames = 0;
        machine->run([&] {
            setUpSign();
            ticksSeen = 0;
            escAtTick = 0;
            std::uint64_t generation = machine->video().generation();
            double start = cpuSeconds();
            constexpr int kRuns = 50;
            for (int i = 0; i < kRuns; ++i) {
                simulator::resetSimSign(stationState.preview.renderer);
                for (std::uint8_t b : record) {
                    if (b == 0x80) break;
                    message::interpretByte(stationState.preview.interpreter, b);
                }
            }
            cpu = (cpuSeconds() - start) / kRuns;
            frames = (machine->video().generation() - generation) / kRuns;
        });
        std::printf("  effect %02Xh: %6.1f us CPU a run, %3llu video writes\n", code, cpu * 1e6,
                    static_cast<unsigned long long>(frames));
    }
}

// A message of panels, each ending in another effect.
std::vector<std::uint8_t> reviewMessage() {
    std::vector<std::uint8_t> r = {0x97};
    const char* texts[] = {"SALE", "TODAY", "ALL",  "WEEK", "BIG", "DEALS", "COME",  "IN",
                           "OPEN", "LATE",  "HERE", "NOW",  "YES", "SIR",   "THANK", "YOU"};
    std::size_t i = 0;
    for (std::uint8_t code : kEffects) {
        r.push_back(0x91);
        for (const char* c = texts[i++ % 16]; *c; ++c) r.push_back(static_cast<std::uint8_t>(*c));
        r.push_back(0x92);
        for (const char* c = texts[i++ % 16]; *c; ++c) r.push_back(static_cast<std::uint8_t>(*c));
        r.push_back(code);
    }
    r.push_back(0x80);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    double realSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (realSeconds <= 0) {
        std::fprintf(stderr, "usage: bench_effects [REAL_SECONDS]\n");
        return 2;
    }
    double us = stepMicroseconds();
    std::printf(
        "one effect step (render 3 lines of 128 columns + frame copy): %.2f us, %.3f%% of a "
        "60 Hz frame (16.688 ms)\n",
        us, 100 * us / 16688.0);
    std::printf("each effect, one pass of a three-line panel on the virtual clock:\n");
    effectRuns();

    auto machine = makeMachine(std::make_unique<platform::RealClock>());
    configureSign();
    std::vector<std::uint8_t> record = reviewMessage();
    double wall = 0, cpu = 0;
    std::uint64_t writes = 0;
    machine->run([&] {
        setUpSign();
        ticksSeen = 0;
        escAtTick = static_cast<std::uint32_t>(realSeconds * 18.2065);
        std::uint64_t generation = machine->video().generation();
        auto wallStart = std::chrono::steady_clock::now();
        double cpuStart = cpuSeconds();
        message::playMessage(stationState.preview.interpreter, record);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu = cpuSeconds() - cpuStart;
        writes = machine->video().generation() - generation;
    });
    double share = wall > 0 ? 100 * cpu / wall : 0;
    std::printf(
        "review of %zu bytes with every effect, real clock: %.2f s, %llu video writes, %.1f ms "
        "CPU, %.2f%% of one core (limit 3%%)\n",
        record.size(), wall, static_cast<unsigned long long>(writes), 1000 * cpu, share);
    return share < 3.0 ? 0 : 1;
}
