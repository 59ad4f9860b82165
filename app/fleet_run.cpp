/*
 * Turns the fleet options into one FleetRun and passes it to a module that is loaded only when
 * such a run is wanted. runFleet fills in the broker settings, picks agent, publish or wait in
 * that order, and then calls the entry point fleetModuleEntry found. The path of the running
 * program serves twice: the agent starts its children from it, and the module is looked for in its
 * folder. The module's return value becomes the exit status.
 */
#include "fleet_run.h"

#include <dlfcn.h>

#include <iostream>
#include <sstream>

#include "fleet/fleet_module.h"
#include "host/setting_checks.h"

namespace gm::app {

namespace fs = std::filesystem;

namespace {

// Two steps are needed: GM_NAME_OF lets a macro argument expand before GM_TEXT_OF quotes it. With
// # alone, dlsym would be asked for the macro's own name.
#define GM_NAME_OF(x) GM_TEXT_OF(x)
#define GM_TEXT_OF(x) #x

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
    // A list that does not parse is passed over here without a message; runFleet refuses an agent
    // whose list is empty.
    if (auto signs = platform::parseSignList(s.agentSigns)) f.agentSigns = *signs;
    return f;
}

// This program, for the agent's children and for finding the module beside it.
fs::path thisProgram(const char* argv0) {
    // The link gives the real file even when the program was found through PATH; argv0, taken from
    // the current directory, is only the fallback.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute(argv0) : self;
}

// Splits at commas and drops empty pieces, so "a,,b" gives a and b. Blanks stay part of an id.
std::vector<std::string> idList(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream in(text);
    for (std::string id; std::getline(in, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

// The module beside the program, kept loaded for the rest of the run.
GmRunFleet fleetModuleEntry(const fs::path& program, std::string& error) {
    const std::string file = (program.parent_path() / GM_FLEET_MODULE_FILE).string();
    // RTLD_NOW resolves the module's functions at once, so a missing one is reported here and does
    // not end the program in the middle of a run.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = why ? why : "cannot load " + file;
        return nullptr;
    }
    void* entry = dlsym(module, GM_NAME_OF(GM_RUN_FLEET));
    if (!entry) error = file + " has no fleet";
    return reinterpret_cast<GmRunFleet>(entry);
}

}  // namespace

bool fleetRunWanted(const HostOptions& options) {
    return options.agent || !options.publishSigns.empty() || !options.publishAuditSigns.empty() ||
           options.fleetStatus;
}

int runFleet(const HostOptions& options, const platform::HostSettings& settings,
             const fs::path& station, const char* argv0) {
    fleet::FleetRun run;
    run.agent.fleet = fleetSettings(settings, station);
    const fs::path program = thisProgram(argv0);
    if (options.agent) {
        if (run.agent.fleet.agentSigns.empty()) {
            std::cerr << "glowmarquee: --agent needs the signs it serves: [agent] signs = \"1-8\" "
                         "in "
                      << platform::kSettingsFileName << " or --agent.signs=1-8\n";
            return kExitBadOptions;
        }
        run.what = fleet::FleetRun::What::Agent;
        fleet::RunnerSettings& runner = run.agent.runner;
        runner.program = program;
        runner.agentStation = station;
        runner.workFolder = station / "fleet" / "work";
        // The path is resolved against this station before it is passed on, so a child does not
        // resolve it against a folder of its own.
        runner.childOptions.push_back("--virtual-signs=" +
                                      settings.resolve(station, settings.virtualSigns).string());
        runner.childOptions.push_back("--clock=" + options.clock);
        if (options.start) runner.childOptions.push_back("--start=" + *options.start);
    } else if (!options.publishSigns.empty() || !options.publishAuditSigns.empty()) {
        run.what = fleet::FleetRun::What::Publish;
        run.publish.station = station;
        run.publish.signs =
            options.publishSigns.empty() ? options.publishAuditSigns : options.publishSigns;
        run.publish.kind = !options.publishSigns.empty() ? fleet::JobKind::Update
                           : options.setClock            ? fleet::JobKind::SetClock
                                                         : fleet::JobKind::Audit;
    } else if (!options.waitFor.empty()) {
        // A plain --fleet-status takes none of these branches and leaves run.what as FleetRun sets
        // it.
        run.what = fleet::FleetRun::What::WaitFor;
        run.waitFor = idList(options.waitFor);
        run.waitTimeoutSeconds = options.waitTimeoutSeconds;
    }
    std::string error;
    GmRunFleet entry = fleetModuleEntry(program, error);
    if (!entry) {
        std::cerr << "glowmarquee: the fleet cannot run: " << error << "\n";
        return kExitBadOptions;
    }
    return entry(&run);
}

}  // namespace gm::app
