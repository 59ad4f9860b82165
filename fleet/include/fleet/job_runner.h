#pragma once
// One job run by the station's own code: a station folder made for the job, then this program
// started on it as a child process (--update=N [--verify], --audit=N [--set-clock]) with its
// report read back. The child dies with the agent, so a killed agent leaves no update running
// beside the one it starts again.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fleet/job.h"

namespace gm::fleet {

// The lines an agent's jobs run on: its modem, or the two ports of a direct installation.
inline constexpr const char* kModemLine = "modem";
inline constexpr const char* kPrimaryLine = "primary";
inline constexpr const char* kSecondLine = "3E8h";

struct RunnerSettings {
    std::filesystem::path program;       // this program
    std::filesystem::path agentStation;  // the agent's station folder
    std::filesystem::path workFolder;    // where job folders are made
    // Options every child gets: the virtual signs' folder and the trace as absolute paths, the
    // clock, the start time.
    std::vector<std::string> childOptions;
};

class JobProcess {
  public:
    // Starts `job` on `line` (lineOfSign); on failure `finished()` is true at once and the result
    // says why.
    JobProcess(const Job& job, const RunnerSettings& settings, const std::string& line);
    ~JobProcess();
    JobProcess(const JobProcess&) = delete;
    JobProcess& operator=(const JobProcess&) = delete;

    // True once the child has ended (checked without waiting).
    bool finished();
    // Ends a child still running (SIGTERM, then SIGKILL after two seconds).
    void stop();
    // The report's sign object of the run, with "ok" (the child's exit status was 0); a run that
    // ended without a report is "failed" with the reason.
    std::string resultObject() const;
    const Job& job() const { return job_; }

  private:
    Job job_;
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
    std::string startError_;
};

// The child's arguments for `job` on `line` (without the program name). A child on one port of
// a direct installation finds no UART at the other, so two children never contend for a device.
std::vector<std::string> childArguments(const Job& job, const std::filesystem::path& folder,
                                        const RunnerSettings& settings, const std::string& line);

}  // namespace gm::fleet
