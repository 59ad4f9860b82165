// Waiting on the link is idling, measured on the real clock: the station in syncDirect on a line
// that never answers, and dialling a number that rings and is never answered, each until ESC.
// CPU share of one core; the goal is under 0.5 %.
//
// usage: bench_link_wait [seconds-each]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/cpu_time.h"
#include "comm/link.h"
#include "config/config_record.h"
#include "config/dial_method.h"
#include "config/tick_service.h"
#include "console/console.h"
#include "console/program_state.h"
#include "platform/machine.h"
#include "sign/virtual_line.h"

using namespace gm;
using namespace gm::platform;

namespace {

// Strikes ESC once machine time reaches `at`.
class EscAt : public FrontEnd {
  public:
    explicit EscAt(Nanos at) : at_(at) {}
    void keyWanted(Machine& m) override {
        if (m.clock().now() >= at_ && m.keyboard().empty()) m.keyboard().push({0x011B, 0});
    }
    std::optional<Nanos> deadline() const override { return at_; }

  private:
    Nanos at_;
};

// A line that never sends anything: a sign cable with nobody at the other end.
class SilentLine final : public LinkBackend {
  public:
    void send(std::uint8_t) override {}
    std::optional<std::uint8_t> receive() override { return std::nullopt; }
};

using gm::bench::cpuSeconds;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Measured {
    double wall = 0, cpu = 0;
    bool escaped = false;
};

Measured measure(char linkKind, std::unique_ptr<LinkBackend> line, double seconds) {
    MachineSetup s;
    s.clock = std::make_unique<RealClock>();
    s.startDirectory = std::filesystem::temp_directory_path();
    Machine m(std::move(s));
    EscAt fe(Nanos{static_cast<std::int64_t>(seconds * 1e9)});
    m.setFrontEnd(&fe);
    m.uart(0x2F8)->attach(std::move(line));
    Measured r;
    m.run([&] {
        resetProgramState();
        config::configuration.linkKind = linkKind;
        config::installTickService();
        comm::setLinkTimeoutSeconds(0);  // only ESC ends the wait
        comm::initCommunication();
        if (linkKind == 'S') comm::selectDirectPort(1);
        double w0 = wallSeconds(), c0 = cpuSeconds();
        comm::ConnectResult result = comm::connectSign("555-0199        ");
        r.wall = wallSeconds() - w0;
        r.cpu = cpuSeconds() - c0;
        r.escaped = !result.connected && result.code == comm::ESCAPE_CODE;
    });
    m.setFrontEnd(nullptr);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    std::filesystem::path signs = std::filesystem::temp_directory_path() / "gm-bench-link-signs";

    Measured sync = measure('S', std::make_unique<SilentLine>(), seconds);
    std::printf("syncDirect on a silent line: %.2f s, CPU %.4f s = %.3f%% of one core%s\n",
                sync.wall, sync.cpu, 100.0 * sync.cpu / sync.wall,
                sync.escaped ? "" : " (did not end by ESC)");

    sign::VirtualLineSettings settings;
    settings.signsFolder = signs;
    settings.unansweredNumbers = {"555-0199"};
    sign::VirtualSignNetwork network(settings);
    Measured dial = measure('T', sign::makeVirtualLine(network, 2), seconds);
    std::printf("dialling an unanswered number: %.2f s, CPU %.4f s = %.3f%% of one core%s\n",
                dial.wall, dial.cpu, 100.0 * dial.cpu / dial.wall,
                dial.escaped ? "" : " (did not end by ESC)");
    std::error_code ec;
    std::filesystem::remove_all(signs, ec);

    bool ok = sync.cpu / sync.wall < 0.005 && dial.cpu / dial.wall < 0.005 && sync.escaped &&
              dial.escaped;
    std::printf("link waits idle: %s\n", ok ? "met" : "NOT met");
    return ok ? 0 : 1;
}
