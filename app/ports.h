#pragma once
// What stands behind the machine's three serial ports, from the host settings `port_3f8`,
// `port_2f8` and `port_3e8`: the built-in virtual line, no UART, a serial device, or a link over
// the network.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/settings.h"
#include "platform/machine.h"

namespace gm::sign {
class VirtualSignNetwork;
}

namespace gm::app {

struct PortChoice {
    std::uint16_t base;
    const char* key;  // the setting's name
    std::string setting;
};
// The three ports in the order the user reads them, with their settings.
std::vector<PortChoice> portChoices(const platform::HostSettings& settings);

// Attaches a backend to each UART of `machine` and keeps the virtual signs they may share. A port
// that cannot be opened gets a host note (shown among the start-up notes) and works as an
// unconnected line until it can be opened. The ports are taken off the machine again on
// destruction, so this must be made after the machine and go before it.
class Ports {
  public:
    Ports(platform::Machine& machine, const platform::HostSettings& settings,
          const std::filesystem::path& station);
    ~Ports();
    Ports(const Ports&) = delete;
    Ports& operator=(const Ports&) = delete;

    // The opening notice of each port that could not be opened, "" for the others, by choice.
    const std::vector<std::string>& openNotices() const { return openNotices_; }
    // Every report of every port, each "port_2f8 (2F8h): ...", for stderr when the program ends.
    std::vector<std::string> reports() const;

  private:
    platform::Machine& machine_;
    std::vector<PortChoice> choices_;
    std::vector<std::string> openNotices_;
    std::unique_ptr<sign::VirtualSignNetwork> network_;
};

}  // namespace gm::app
