#pragma once
// Where a fleet's broker is and what an agent serves: the [broker] and [agent] tables of the host
// settings, as the fleet uses them.

#include <filesystem>
#include <string>
#include <vector>

namespace gm::fleet {

struct BrokerSettings {
    std::string host = "localhost";
    int port = 1883;
    std::string username;                // "" = no login
    std::filesystem::path passwordFile;  // the login's password, the file's first line
    std::filesystem::path tlsCa;         // "" = plain TCP; else the CA file that signs the broker
    std::string clientId;                // "" = "glowmarquee-" and the host name
    std::string topicPrefix = "glowmarquee";
};

struct FleetSettings {
    BrokerSettings broker;
    std::vector<int> agentSigns;  // [agent] signs, e.g. "1-8"; empty: the agent serves none
};

}  // namespace gm::fleet
