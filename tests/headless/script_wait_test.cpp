// Waits of a key script against a program that polls anything at all between its key checks:
// each wait ends at its program time, at most one frame late, and virtual time never stops.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include "headless/headless_frontend.h"
#include "platform/machine.h"
#include "platform/pc.h"

using namespace gm;
using namespace gm::platform;

namespace {

// Platform calls one poll may make before the test calls it a hang.
constexpr int kMaxReads = 100'000;

struct Hang {};

void untilRetraceIs(bool wanted) {
    for (int i = 0; i < kMaxReads; ++i)
        if (((pc::in(0x3DA) & 0x08) != 0) == wanted) return;
    throw Hang{};
}

// One thing a waiting program does before it looks for a key again; none takes over a frame.
void pollSomething(std::mt19937& rng) {
    switch (rng() % 8) {
        case 0: untilRetraceIs(true); break;   // the start of the next retrace
        case 1: untilRetraceIs(false); break;  // its end
        case 2:                                // a frame copied with interrupts off
            untilRetraceIs(true);
            pc::disableInterrupts();
            bios::pokeVideo(0, 'f');
            pc::enableInterrupts();
            break;
        case 3: pc::in(0x3DA); break;
        case 4: pc::in(0x3FD); break;  // the line status of COM1
        case 5: bios::tickCount(); break;
        case 6: bios::pokeVideo(1, 'w'); break;
        default: break;  // straight back to the keyboard
    }
}

}  // namespace

TEST(ScriptWaits, EveryWaitEndsWithinItsTimePlusOneFrameWhateverIsPolled) {
    std::mt19937 rng(1616);
    const double fixedSeconds[] = {0, 0.3, 0.5, 0.7, 1, 1.1, 1.5, 2, 2.3, 3};
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<Nanos> waits;
        std::ostringstream script;
        for (int i = 0; i < 6; ++i) {
            Nanos w = i % 2 ? Nanos{static_cast<std::int64_t>(fixedSeconds[rng() % 10] * 1e9)}
                            : Nanos{static_cast<std::int64_t>(rng() % 3'000'000'000ULL)};
            waits.push_back(w);
            script << "wait=" << w.count() / 1e9 << " Enter ";
        }
        auto parsed = headless::parseKeyScript(script.str());
        ASSERT_TRUE(std::holds_alternative<std::vector<headless::ScriptToken>>(parsed));
        auto tokens = std::get<std::vector<headless::ScriptToken>>(parsed);
        // Waits as the script holds them (printed to a microsecond).
        waits.clear();
        for (const auto& t : tokens)
            if (auto* w = std::get_if<headless::WaitToken>(&t)) waits.push_back(w->duration);

        headless::HeadlessFrontEnd fe(tokens, std::nullopt);
        MachineSetup setup;
        setup.clock = std::make_unique<VirtualClock>();
        setup.startDirectory = std::filesystem::temp_directory_path();
        Machine m(std::move(setup));
        m.setFrontEnd(&fe);
        // Start anywhere in a frame and between ticks.
        m.clock().advanceTo(Nanos{static_cast<std::int64_t>(rng() % 100'000'000)});

        std::size_t done = 0;
        bool hung = false;
        m.run([&] {
            try {
                for (; done < waits.size(); ++done) {
                    Nanos start = m.clock().now();
                    while (!bios::peekKey()) pollSomething(rng);
                    Nanos got = m.clock().now();
                    bios::waitKey();
                    EXPECT_GE(got, start + waits[done]) << "trial " << trial << " wait " << done;
                    EXPECT_LE(got, start + waits[done] + kFramePeriod)
                        << "trial " << trial << " wait " << done;
                }
            } catch (const Hang&) {
                hung = true;
            }
        });
        m.setFrontEnd(nullptr);
        ASSERT_FALSE(hung) << "trial " << trial << ": virtual time stopped in wait " << done
                           << " of '" << script.str() << "' at " << m.clock().now().count()
                           << " ns";
        EXPECT_EQ(done, waits.size());
    }
}
