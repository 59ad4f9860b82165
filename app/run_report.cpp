/*
 * Turns the end of a run into a JSON file and a final exit status. reportRun gathers the shots and
 * has writeReport build the whole text in memory before the file is opened. Failures go to stderr,
 * and a failed report changes the status just when the program itself ended with 0.
 */
#include "run_report.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "json_text.h"
#include "output_files.h"
#include "station_run.h"

namespace gm::app {

namespace fs = std::filesystem;

namespace {

// `moreMembers` goes in unescaped after a comma added here, so it must be complete JSON members
// without a leading or trailing comma. "signal" and "internal_error" are left out when there is
// nothing to tell.
bool writeReport(const fs::path& file, const platform::Machine& m, const platform::ExitInfo& info,
                 const std::vector<std::string>& shots, const std::string& moreMembers) {
    std::ostringstream j;
    j << "{\n  \"bells\": " << m.bellTimes().size() << ",\n  \"bell_times\": [";
    for (std::size_t i = 0; i < m.bellTimes().size(); ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", m.bellTimes()[i]);
        j << (i ? ", " : "") << buf;
    }
    j << "],\n  \"ended\": " << jsonString(info.ended) << ",\n";
    if (const std::string signal = signalName(); !signal.empty())
        j << "  \"signal\": " << jsonString(signal) << ",\n";
    if (info.internalError) j << "  \"internal_error\": " << *info.internalError << ",\n";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", m.programSeconds());
    j << "  \"exit_status\": " << info.status << ",\n  \"program_seconds\": " << seconds
      << ",\n  \"shots\": [";
    for (std::size_t i = 0; i < shots.size(); ++i) j << (i ? ", " : "") << jsonString(shots[i]);
    j << "]";
    if (!moreMembers.empty()) j << ",\n  " << moreMembers;
    j << "\n}\n";
    std::ofstream out(file, std::ios::trunc);
    out << j.str();
    // The flush pushes buffered text out before the state is tested, so a full disk counts as a
    // failure; a file that did not open fails here too.
    return static_cast<bool>(out.flush());
}

}  // namespace

int reportRun(const HostOptions& options, const platform::Machine& machine,
              const platform::ExitInfo& info, const headless::HeadlessFrontEnd* headless,
              const std::string& moreMembers) {
    int status = info.status;
    if (options.report) {
        std::vector<std::string> shots = headless ? headless->shots() : std::vector<std::string>{};
        if (!writeReport(*options.report, machine, info, shots, moreMembers)) {
            std::cerr << "glowmarquee: cannot write report " << *options.report << "\n";
            // A program status of 0 becomes 74, while a 3 stays 3, so the program's own failure is
            // not hidden.
            if (status == 0) status = kExitReportNotWritten;
        }
    }
    return status;
}

void noteFailedDumps(const headless::HeadlessFrontEnd* headless) {
    if (!headless) return;
    for (const auto& name : headless->failedDumps())
        std::cerr << "glowmarquee: could not write screen dump " << name << "\n";
}

}  // namespace gm::app
