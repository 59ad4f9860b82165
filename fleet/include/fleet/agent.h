#pragma once
// glowmarquee --agent: a line agent. It serves the signs of [agent] signs from the ports (or the
// virtual line) of its own station folder: it takes the jobs of those signs from the broker, runs
// each one with the station's own --update or --audit, one sign at a time per line and its lines
// side by side, and publishes every result, retained as the sign's status. A job is done once: a
// redelivered id gets its stored result again; a job taken survives the agent's own end (it runs
// again at the next start); a result survives a lost broker (it is published once the broker is
// back).

#include <atomic>
#include <filesystem>
#include <iosfwd>

#include "fleet/fleet_settings.h"
#include "fleet/job_runner.h"

namespace gm::fleet {

struct AgentSetup {
    FleetSettings fleet;
    RunnerSettings runner;  // runner.agentStation is the agent's station folder
};

// Exit status when the broker cannot be reached at start or the agent's folder cannot be used.
inline constexpr int kExitAgentCannotStart = 2;

// Runs until `stop` is set (SIGTERM, SIGINT): then running jobs are ended (they run again at the
// next start), "offline" is published and the connection closed. Progress lines go to `log`.
int runAgent(const AgentSetup& setup, const std::atomic<bool>& stop, std::ostream& log);

// The line a sign's jobs run on, from the agent's configuration: one modem line for every sign, or
// on a direct installation sign 2 behind 3E8h and every other sign behind the primary port.
std::string lineOfSign(const std::filesystem::path& agentStation, int sign);

}  // namespace gm::fleet
