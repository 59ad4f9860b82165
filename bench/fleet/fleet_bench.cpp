// bench_fleet: twenty signs on the virtual line, each updated and verified through a real
// mosquitto broker, first by one agent serving 1-20 and then by four agents serving five signs
// each. Prints, for each, the wall time from publish to the last result and the program time:
// the sum of the updates' program time over the agent that had the most (the agents' updates run
// side by side), and over all of them.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "fleet/broker.h"
#include "fleet_fixture.h"
#include "test_support/temp_folder.h"

namespace {

using namespace gm::fleet;
using namespace gm::fleet::test;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Figures {
    double wallSeconds = 0, busiestProgramSeconds = 0, allProgramSeconds = 0;
    int verified = 0;
};

Figures runFleet(int agents) {
    gm::test::TempFolder dir("gm-bench-fleet");
    TestBroker broker(dir / "broker");
    makePublisher(dir / "station", broker.port());
    std::vector<std::unique_ptr<Program>> running;
    const int per = 20 / agents;
    for (int a = 0; a < agents; ++a) {
        const std::string name = "agent-" + std::to_string(a + 1);
        makeAgent(dir / name, broker.port(), name,
                  std::to_string(a * per + 1) + "-" + std::to_string((a + 1) * per));
        running.push_back(
            std::make_unique<Program>(std::vector<std::string>{"--station=" + (dir / name).string(),
                                                               "--agent", "--clock=virtual"},
                                      dir.path(), name));
        running.back()->waitForLog("connected to");
    }
    BrokerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = broker.port();
    Broker listener(settings, visitorClientId("bench"), false);
    listener.connect();
    listener.subscribe("glowmarquee/results/#");
    for (int i = 0; i < 10; ++i) listener.loop(10);

    const auto start = Clock::now();
    const Ran published =
        run({"--station=" + (dir / "station").string(), "--publish=1-20"}, dir.path());
    if (published.status != 0) std::fprintf(stderr, "%s", published.err.c_str());
    Figures f;
    std::map<std::string, double> perAgent;
    std::set<std::string> seen;
    while (seen.size() < 20 && Clock::now() - start < std::chrono::minutes(10)) {
        listener.loop(20);
        for (const BrokerMessage& m : listener.takeMessages()) {
            if (!seen.insert(m.topic).second) continue;
            const auto r = nlohmann::json::parse(m.payload, nullptr, false);
            if (!r.is_object()) continue;
            f.verified += r.value("result", "") == "verified";
            const double program = r.value("program_seconds", 0.0);
            perAgent[r.value("agent", "")] += program;
            f.allProgramSeconds += program;
        }
    }
    f.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& [agent, seconds] : perAgent)
        f.busiestProgramSeconds = std::max(f.busiestProgramSeconds, seconds);
    for (auto& p : running) p->signal(SIGTERM);
    return f;
}

}  // namespace

int main() {
    std::printf("%-8s %10s %14s %14s %9s\n", "agents", "wall s", "program s", "program all s",
                "verified");
    for (int agents : {1, 4}) {
        const Figures f = runFleet(agents);
        std::printf("%-8d %10.3f %14.1f %14.1f %9d\n", agents, f.wallSeconds,
                    f.busiestProgramSeconds, f.allProgramSeconds, f.verified);
        if (f.verified != 20) return 1;
    }
    return 0;
}
