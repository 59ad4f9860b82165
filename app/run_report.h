#pragma once
// The end of a run: the JSON report of --report and the screen dumps that could not be written.

#include <string>

#include "headless/headless_frontend.h"
#include "host_options.h"
#include "platform/frontend.h"
#include "platform/machine.h"

namespace gm::app {

// Writes the report when one is asked for; returns the exit status: the program's, or
// kExitReportNotWritten when it ended well but the report failed.
// `moreMembers`: further members of the report's object, already in JSON ("\"signs\": [...]").
int reportRun(const HostOptions& options, const platform::Machine& machine,
              const platform::ExitInfo& info, const headless::HeadlessFrontEnd* headless,
              const std::string& moreMembers = {});
// Names the screen dumps that could not be written (headless only).
void noteFailedDumps(const headless::HeadlessFrontEnd* headless);

}  // namespace gm::app
