/*
 * Two short visits to the broker: one prints a table of sign results and agent presence, the other
 * waits for the results of given jobs. Both connect under a random id without a persistent
 * session, poll loop(), and gather payloads in maps, which keep one entry per sign, agent or job.
 * Tables and results go to `out`, connection errors to `log`. Payloads are parsed without
 * exceptions, so broken JSON ends up as empty columns.
 */
#include "fleet/fleet_status.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "fleet/agent.h"
#include "fleet/broker.h"
#include "fleet/job.h"
#include "fleet/topics.h"

namespace gm::fleet {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// A failed parse is not an object either, so it gives "". Strings come out without quotes, other
// values as JSON text: 7 gives "7" and null gives "null".
std::string field(const json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return "";
    const json& v = j[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

std::string row(const std::string& sign, const std::string& agent, const std::string& result,
                const std::string& when, const std::string& reason) {
    // The agent, result and time columns are padded and also cut; the sign is only padded. The
    // reason is added outside the buffer and may have any length.
    char b[256];
    std::snprintf(b, sizeof b, "%-4s  %-24.24s  %-11.11s  %-20.20s  ", sign.c_str(), agent.c_str(),
                  result.c_str(), when.c_str());
    std::string line = b + reason;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Reads what the broker holds for `topics` until it has been quiet a moment.
std::vector<BrokerMessage> retained(Broker& broker, const std::vector<std::string>& topics) {
    for (const std::string& t : topics) broker.subscribe(t);
    std::vector<BrokerMessage> all;
    // Each message restarts the 500 ms of quiet. With nothing retained this returns after about
    // half a second, and steady live traffic is cut off after 5 seconds.
    auto quietSince = Clock::now();
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (broker.connected() && Clock::now() < end &&
           Clock::now() - quietSince < std::chrono::milliseconds(500)) {
        broker.loop(50);
        for (BrokerMessage& m : broker.takeMessages()) {
            all.push_back(std::move(m));
            quietSince = Clock::now();
        }
    }
    return all;
}

// With the prefix "p", "p/signs/7/x" gives 7, as atoi stops at the slash. 0 stands for any other
// topic and for one without a number there.
int signOfStatusTopic(const std::string& topic, const std::string& prefix) {
    const std::string head = prefix + "/signs/";
    if (topic.rfind(head, 0) != 0) return 0;
    return std::atoi(topic.c_str() + head.size());
}

}  // namespace

std::string statusRow(int sign, const std::string& statusJson) {
    const json j = json::parse(statusJson, nullptr, false);
    return row(std::to_string(sign), field(j, "agent"), field(j, "result"), field(j, "finished"),
               field(j, "reason"));
}

int printFleetStatus(const FleetSettings& settings, std::ostream& out, std::ostream& log) {
    Broker broker(settings.broker, visitorClientId("status"), false);
    if (std::string e = broker.connect(); !e.empty()) {
        log << "glowmarquee: " << e << "\n";
        return kExitAgentCannotStart;
    }
    const Topics topics{settings.broker.topicPrefix};
    // Keyed by number, so sign 2 is listed before sign 10.
    std::map<int, std::string> signs;
    std::map<std::string, std::string> agents;
    for (const BrokerMessage& m : retained(broker, {topics.allSignStatus(), topics.allAgents()})) {
        if (m.payload.empty()) continue;  // a cleared retained message
        // The 8 used below to cut out the agent's name is the length of "/agents/".
        if (int sign = signOfStatusTopic(m.topic, topics.prefix); sign > 0)
            signs[sign] = m.payload;
        else if (m.topic.rfind(topics.prefix + "/agents/", 0) == 0)
            agents[m.topic.substr(topics.prefix.size() + 8)] = m.payload;
    }
    broker.disconnect();
    out << row("SIGN", "AGENT", "RESULT", "WHEN", "REASON") << "\n";
    for (const auto& [sign, status] : signs) out << statusRow(sign, status) << "\n";
    if (signs.empty()) out << "(no sign has a result yet)\n";
    out << "\n" << row("", "AGENT", "PRESENCE", "", "") << "\n";
    for (const auto& [agent, presence] : agents) out << row("", agent, presence, "", "") << "\n";
    if (agents.empty()) out << "(no agent has been seen)\n";
    return 0;
}

// Returns 0 only if each id had a result in time and that result says "ok": true.
int waitForJobs(const FleetSettings& settings, const std::vector<std::string>& ids,
                double timeoutSeconds, std::ostream& out, std::ostream& log) {
    Broker broker(settings.broker, visitorClientId("wait"), false);
    if (std::string e = broker.connect(); !e.empty()) {
        log << "glowmarquee: " << e << "\n";
        return kExitAgentCannotStart;
    }
    const Topics topics{settings.broker.topicPrefix};
    std::map<std::string, std::string> results;
    for (const std::string& id : ids) broker.subscribe(topics.result(id));
    const auto end =
        Clock::now() + std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
    bool allOk = true;
    while (results.size() < ids.size() && Clock::now() < end) {
        // The session was a clean one, so each reconnect has to subscribe to the result topics
        // again. The `continue` goes back to the deadline check, which also bounds the time spent
        // on a broker that stays away.
        if (!broker.connected()) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (broker.reconnect(2000).empty())
                for (const std::string& id : ids) broker.subscribe(topics.result(id));
            continue;
        }
        broker.loop(100);
        for (const BrokerMessage& m : broker.takeMessages()) {
            // The id follows the prefix and nine more characters in the topics that
            // topics.result() builds. A change to that layout has to be made here as well.
            const std::string id = m.topic.substr(topics.prefix.size() + 9);
            // The first result for an id counts. A repeat, for instance after subscribing again,
            // is neither printed nor allowed to change allOk.
            if (m.payload.empty() || results.count(id)) continue;
            results[id] = m.payload;
            const json j = json::parse(m.payload, nullptr, false);
            // Anyone may publish here: a result is good only when it says so plainly.
            const bool ok =
                j.is_object() && j.contains("ok") && j["ok"].is_boolean() && j["ok"].get<bool>();
            // One bad result settles the exit code, but the wait goes on so that the others are
            // still printed.
            allOk = allOk && ok;
            out << id << ": sign " << field(j, "sign") << " " << field(j, "result")
                << (field(j, "reason").empty() ? "" : ": " + field(j, "reason")) << "\n";
        }
    }
    broker.disconnect();
    for (const std::string& id : ids)
        if (!results.count(id)) {
            out << id << ": no result in time\n";
            allOk = false;
        }
    return allOk ? 0 : kExitJobsNotDone;
}

}  // namespace gm::fleet
