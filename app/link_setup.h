#pragma once
// The host's part of the station's link: the time limit of its waits and the protocol trace.

#include <filesystem>
#include <memory>
#include <string>

#include "host/settings.h"
#include "platform/machine.h"
#include "trace/trace_writer.h"

namespace gm::app {

struct LinkSetup {
    std::unique_ptr<trace::TraceWriter> trace;  // on every UART while the station runs
    std::string error;                          // the trace file could not be written
};

// Gives the link steps `link_timeout_seconds` and, when `trace` names a file (relative names are
// in the station folder), opens it and puts the trace on the machine's UARTs.
LinkSetup setUpLink(const platform::HostSettings& settings, platform::Machine& machine,
                    const std::filesystem::path& station);
// Takes the trace off the machine and writes what was half read.
void endLink(LinkSetup& setup, platform::Machine& machine);

}  // namespace gm::app
