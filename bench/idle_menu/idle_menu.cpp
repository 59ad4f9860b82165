// bench_idle_menu [SECONDS] [datetime]: starts the station on the real clock in a temporary folder,
// passes the logo, and lets it wait at the main menu (or, with `datetime`, on the system
// date/time screen, which shows the passing seconds) for SECONDS (default 10). Prints the
// process's CPU time over that wait as a share of one core; exits 1 when it is 0.5% or more.

#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/cpu_time.h"
#include "frame/station.h"
#include "platform/machine.h"

namespace {

using namespace gm;
namespace fs = std::filesystem;

using gm::bench::cpuSeconds;

// Presses Enter at the logo (and F9 for the date/time screen), then measures from the first key
// wait at the menu until `seconds` later, when it ends the program as an operator's Ctrl-C would.
class IdleFrontEnd final : public platform::FrontEnd {
  public:
    IdleFrontEnd(double seconds, bool dateTime) : seconds_(seconds), dateTime_(dateTime) {}

    void keyWanted(platform::Machine& m) override {
        auto now = std::chrono::steady_clock::now();
        if (!logoPassed_) {
            logoPassed_ = true;
            m.keyboard().push({0x1C0D, 0});
            return;
        }
        if (dateTime_ && !screenOpened_) {
            screenOpened_ = true;
            m.keyboard().push({0x4300, 0});
            return;
        }
        if (!measuring_) {
            measuring_ = true;
            start_ = now;
            cpuStart_ = cpuSeconds();
            return;
        }
        wall_ = std::chrono::duration<double>(now - start_).count();
        if (wall_ >= seconds_) {
            cpu_ = cpuSeconds() - cpuStart_;
            ++wakeUps_;
            m.noteScriptEnd();
            m.breakProgram();
        }
        ++wakeUps_;
    }

    double wall() const { return wall_; }
    double cpu() const { return cpu_; }
    long wakeUps() const { return wakeUps_; }

  private:
    double seconds_;
    bool dateTime_;
    bool screenOpened_ = false;
    bool logoPassed_ = false, measuring_ = false;
    std::chrono::steady_clock::time_point start_;
    double cpuStart_ = 0, wall_ = 0, cpu_ = 0;
    long wakeUps_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    bool dateTime = argc > 2 && std::string(argv[2]) == "datetime";
    if (seconds <= 0 || (argc > 2 && !dateTime)) {
        std::fprintf(stderr, "usage: bench_idle_menu [SECONDS] [datetime]\n");
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "gm-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("bench_idle_menu: temporary folder");
        return 2;
    }
    IdleFrontEnd frontEnd(seconds, dateTime);
    {
        platform::MachineSetup setup;
        setup.clock = std::make_unique<platform::RealClock>();
        setup.startDirectory = pattern;
        platform::Machine machine(std::move(setup));
        machine.setFrontEnd(&frontEnd);
        machine.run([] { frame::runStation(""); });
        machine.setFrontEnd(nullptr);
    }
    fs::remove_all(pattern);
    double share = frontEnd.wall() > 0 ? 100.0 * frontEnd.cpu() / frontEnd.wall() : 0;
    std::printf(
        "idle %s: %.2f s real, %.1f ms CPU, %.3f%% of one core, %ld key polls "
        "(limit 0.5%%)\n",
        dateTime ? "on the date/time screen" : "at the main menu", frontEnd.wall(),
        frontEnd.cpu() * 1000, share, frontEnd.wakeUps());
    return share < 0.5 ? 0 : 1;
}
