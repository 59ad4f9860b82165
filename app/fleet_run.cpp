#include "fleet_run.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <sstream>

#include "fleet/agent.h"
#include "fleet/fleet_status.h"
#include "fleet/publisher.h"
#include "host/setting_checks.h"

namespace gm::app {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> stopAgent{false};

void onStopSignal(int) {
    stopAgent = true;
}

fleet::FleetSettings fleetSettings(const platform::HostSettings& s, const fs::path& station) {
    fleet::FleetSettings f;
    f.broker.host = s.brokerHost;
    f.broker.port = s.brokerPort;
    f.broker.username = s.brokerUsername;
    if (!s.brokerPasswordFile.empty())
        f.broker.passwordFile = s.resolve(station, s.brokerPasswordFile);
    if (!s.brokerTlsCa.empty()) f.broker.tlsCa = s.resolve(station, s.brokerTlsCa);
    f.broker.clientId = s.brokerClientId;
    f.broker.topicPrefix = s.brokerTopicPrefix;
    if (auto signs = platform::parseSignList(s.agentSigns)) f.agentSigns = *signs;
    return f;
}

// This program, for the agent's children: the running binary itself.
fs::path thisProgram(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute(argv0) : self;
}

int runAgent(const HostOptions& options, const platform::HostSettings& settings,
             const fs::path& station, const char* argv0) {
    fleet::AgentSetup setup;
    setup.fleet = fleetSettings(settings, station);
    if (setup.fleet.agentSigns.empty()) {
        std::cerr << "glowmarquee: --agent needs the signs it serves: [agent] signs = \"1-8\" in "
                  << platform::kSettingsFileName << " or --agent.signs=1-8\n";
        return kExitBadOptions;
    }
    setup.runner.program = thisProgram(argv0);
    setup.runner.agentStation = station;
    setup.runner.workFolder = station / "fleet" / "work";
    std::vector<std::string>& child = setup.runner.childOptions;
    child.push_back("--virtual-signs=" + settings.resolve(station, settings.virtualSigns).string());
    child.push_back("--clock=" + options.clock);
    if (options.start) child.push_back("--start=" + *options.start);
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGHUP, onStopSignal);
    return fleet::runAgent(setup, stopAgent, std::cerr);
}

std::vector<std::string> idList(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream in(text);
    for (std::string id; std::getline(in, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

}  // namespace

bool fleetRunWanted(const HostOptions& options) {
    return options.agent || !options.publishSigns.empty() || !options.publishAuditSigns.empty() ||
           options.fleetStatus;
}

int runFleet(const HostOptions& options, const platform::HostSettings& settings,
             const fs::path& station, const char* argv0) {
    if (options.agent) return runAgent(options, settings, station, argv0);
    const fleet::FleetSettings fleet = fleetSettings(settings, station);
    if (!options.publishSigns.empty() || !options.publishAuditSigns.empty()) {
        fleet::PublishRequest request;
        request.station = station;
        request.signs =
            options.publishSigns.empty() ? options.publishAuditSigns : options.publishSigns;
        request.kind = !options.publishSigns.empty() ? fleet::JobKind::Update
                       : options.setClock            ? fleet::JobKind::SetClock
                                                     : fleet::JobKind::Audit;
        return fleet::publishJobs(fleet, request, std::cout, std::cerr);
    }
    if (!options.waitFor.empty())
        return fleet::waitForJobs(fleet, idList(options.waitFor), options.waitTimeoutSeconds,
                                  std::cout, std::cerr);
    return fleet::printFleetStatus(fleet, std::cout, std::cerr);
}

}  // namespace gm::app
