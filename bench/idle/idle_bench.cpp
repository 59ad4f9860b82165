// The idle rule of the virtual PC alone, measured: a program waiting for a key on the real clock
// (CPU share of one core over 10 s; limit 0.1 %, the goal of the whole program headless, which
// bench_idle_menu measures), and 600 s of waiting under the virtual clock (wall time).
//
// usage: bench_idle [real-seconds] [virtual-seconds]

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/cpu_time.h"
#include "platform/machine.h"
#include "platform/pc.h"

using namespace gm;
using namespace gm::platform;

namespace {

// Strikes Enter once machine time reaches `at`.
class KeyAt : public FrontEnd {
  public:
    explicit KeyAt(Nanos at) : at_(at) {}
    void keyWanted(Machine& m) override {
        // The empty check keeps a second Enter from being queued when the front-end is asked again
        // before the first is read. The key word is scan code 1Ch above carriage return 0Dh.
        if (m.clock().now() >= at_ && m.keyboard().empty()) m.keyboard().push({0x1C0D, 0});
    }
    // The same instant keyWanted tests, so a wake-up at the deadline finds the key due.
    std::optional<Nanos> deadline() const override { return at_; }

  private:
    Nanos at_;
};

volatile int gTicks = 0;
void tick() {
    gTicks = gTicks + 1;
}

using gm::bench::cpuSeconds;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void waitOnce(std::unique_ptr<Clock> clock, double seconds, double& wall, double& cpu, int& ticks) {
    MachineSetup s;
    s.clock = std::move(clock);
    s.startDirectory = std::filesystem::temp_directory_path();
    Machine m(std::move(s));
    // The time is absolute on the machine's clock, not counted from the start of the wait; 10 s
    // becomes 10,000,000,000 ns, which needs the 64-bit type.
    KeyAt fe(Nanos{static_cast<std::int64_t>(seconds * 1e9)});
    m.setFrontEnd(&fe);
    pc::setTickVector(tick);
    // Both runs share this counter, so without the reset the virtual run would add to the real
    // run's ticks.
    gTicks = 0;
    // Read after the machine is set up, so that only the wait is measured.
    double w0 = wallSeconds(), c0 = cpuSeconds();
    bios::waitKey();
    wall = wallSeconds() - w0;
    cpu = cpuSeconds() - c0;
    ticks = gTicks;
}

}  // namespace

int main(int argc, char** argv) {
    double realSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    double virtualSeconds = argc > 2 ? std::atof(argv[2]) : 600.0;
    double wall, cpu;
    int ticks;

    waitOnce(std::make_unique<RealClock>(), realSeconds, wall, cpu, ticks);
    std::printf(
        "real clock: waited %.2f s for a key, CPU %.4f s = %.3f%% of one core, %d ticks run "
        "(limit 0.1%%)\n",
        wall, cpu, 100.0 * cpu / wall, ticks);
    bool realOk = cpu / wall < 0.001;

    waitOnce(std::make_unique<VirtualClock>(), virtualSeconds, wall, cpu, ticks);
    std::printf("virtual clock: %.0f s of waiting took %.3f s of wall time, %d ticks run\n",
                virtualSeconds, wall, ticks);
    bool virtualOk = wall < 1.0;

    std::printf("idle rule: %s\n", realOk && virtualOk ? "met" : "NOT met");
    return realOk && virtualOk ? 0 : 1;
}
