/*
 * Puts a backend behind each of the machine's three UARTs when constructed and takes them off
 * again when destroyed. A port goes one of three ways: onto the virtual sign network that the
 * virtual ports share, onto a dead line because an earlier port already has its device, or onto
 * whatever link its setting opens. Each way adds one entry to openNotices_, empty when all went
 * well, so reports() can pair notices with choices_ by index.
 */
#include "ports.h"

#include <cstdio>

#include "host/link_backends.h"
#include "sign/virtual_line.h"
#include "virtual_sign_numbers.h"

namespace gm::app {

namespace {

std::string portName(const PortChoice& c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%03Xh", c.base);
    return std::string(c.key) + " (" + hex + ")";
}

// The station's cabled signs: sign 1 on the primary port (2F8h, or 3F8h with /1), sign 2 on 3E8h.
int directSignBehind(std::uint16_t base) {
    return base == 0x3E8 ? 2 : 1;
}

// One device serves one port: the second open of it would be refused as busy, which would send
// the user looking for another program. The same device under another name (a symlink in
// /dev/serial/by-id) counts too.
bool isDevice(const std::string& setting) {
    return !setting.empty() && setting[0] == '/';
}

// Resolves symlinks so that two names of one device compare equal. When the path cannot be
// resolved, for instance because the device is absent, the setting is compared as written.
std::filesystem::path deviceIdentity(const std::string& setting) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(setting, ec);
    return ec ? std::filesystem::path(setting) : real;
}

}  // namespace

std::vector<PortChoice> portChoices(const platform::HostSettings& s) {
    return {{0x3F8, "port_3f8", s.port3F8},
            {0x2F8, "port_2f8", s.port2F8},
            {0x3E8, "port_3e8", s.port3E8}};
}

Ports::Ports(platform::Machine& machine, const platform::HostSettings& settings,
             const std::filesystem::path& station)
    : machine_(machine), choices_(portChoices(settings)) {
    for (const PortChoice& c : choices_) {
        platform::Uart* uart = machine_.uart(c.base);
        if (c.setting == "virtual") {
            // Made at the first virtual port and reused by later ones, so their signs live in one
            // network. The clock lambda holds a reference to the machine, which must therefore
            // outlive the network.
            if (!network_) {
                sign::VirtualLineSettings line = sign::virtualLineSettings(settings, station);
                line.stationSeconds = [&machine] { return machine.stationSeconds(); };
                line.signNumberOfName = stationNumberOfDialledSign;
                network_ = std::make_unique<sign::VirtualSignNetwork>(std::move(line));
            }
            uart->attach(sign::makeVirtualLine(*network_, directSignBehind(c.base)));
            openNotices_.emplace_back();
            continue;
        }
        if (isDevice(c.setting)) {
            const PortChoice* earlier = nullptr;
            for (const PortChoice& e : choices_) {
                // Stops at the port itself, so the first in the list keeps the device: with
                // /dev/ttyS0 in both port_3f8 and port_2f8, port_3f8 opens it and port_2f8 gets
                // the notice.
                if (&e == &c) break;
                if (isDevice(e.setting) && deviceIdentity(e.setting) == deviceIdentity(c.setting))
                    earlier = &e;
            }
            if (earlier) {
                std::string notice = c.setting + " is already behind " + earlier->key +
                                     ": one device serves one port; give " + c.key +
                                     " another device, or none";
                uart->attach(platform::openLinkBackend("none").backend);
                machine_.addHostNote(portName(c) + ": " + notice);
                openNotices_.push_back(notice);
                continue;
            }
        }
        platform::LinkOpen opened = platform::openLinkBackend(c.setting);
        uart->attach(std::move(opened.backend));
        if (!opened.notice.empty()) machine_.addHostNote(portName(c) + ": " + opened.notice);
        openNotices_.push_back(opened.notice);
    }
}

Ports::~Ports() {
    // Runs before the members are destroyed, so the virtual lines come off the UARTs while
    // network_ still exists.
    for (const PortChoice& c : choices_) machine_.uart(c.base)->attach(nullptr);
}

std::vector<std::string> Ports::reports() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const PortChoice& c = choices_[i];
        if (!openNotices_[i].empty()) lines.push_back(portName(c) + ": " + openNotices_[i]);
        for (const std::string& n : machine_.uart(c.base)->notices())
            lines.push_back(portName(c) + ": " + n);
    }
    return lines;
}

}  // namespace gm::app
