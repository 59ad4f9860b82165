#pragma once
// The fleet's topics under its prefix (default "glowmarquee"):
//   PREFIX/jobs/sign/N        jobs for sign N (QoS 1), taken only by an agent serving N
//   PREFIX/results/JOB-ID     a finished job's result (retained)
//   PREFIX/results/unidentified  a job refused before its id was known (not retained)
//   PREFIX/signs/N/status     sign N's last result (retained)
//   PREFIX/agents/CLIENT-ID   "online" (retained), "offline" as the last will

#include <string>
#include <string_view>

namespace gm::fleet {

struct Topics {
    std::string prefix;

    std::string job(int sign) const { return prefix + "/jobs/sign/" + std::to_string(sign); }
    std::string result(std::string_view id) const { return prefix + "/results/" + std::string(id); }
    std::string unidentified() const { return prefix + "/results/unidentified"; }
    std::string signStatus(int sign) const {
        return prefix + "/signs/" + std::to_string(sign) + "/status";
    }
    std::string allSignStatus() const { return prefix + "/signs/+/status"; }
    std::string agent(std::string_view clientId) const {
        return prefix + "/agents/" + std::string(clientId);
    }
    std::string allAgents() const { return prefix + "/agents/+"; }
};

// A topic prefix or client id that can stand in a topic: 1-64 of A-Z a-z 0-9 . _ - (and "/"
// between levels for a prefix), so no wildcard or empty level can slip in.
bool isTopicWord(std::string_view text, bool slashes = false);

}  // namespace gm::fleet
