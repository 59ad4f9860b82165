#pragma once
// --check-link: opens every port the host settings name and, for the link kind of MQ900.CFG, talks
// to it: AT on a modem link (OK expected, numeric or verbose), SYN on a direct link (SYN expected
// within 3 s). Prints a short diagnosis per port and returns the exit status: 0 only when every
// port that has a UART answered. A `trace` setting traces the check as it traces the station.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "host/settings.h"

namespace gm::app {

struct LinkCheckSetup {
    std::filesystem::path station;
    std::string commandTail;  // "/S" slows the line as the station does
    bool virtualClock = false;
};

int checkLinks(const platform::HostSettings& settings, const LinkCheckSetup& setup,
               std::ostream& out);

}  // namespace gm::app
