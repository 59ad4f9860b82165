/*
 * Runs one job as a child process in a folder named after the job's id. The constructor fills the
 * folder, builds the command line and forks; the caller then polls finished() or calls stop(), and
 * resultObject() turns the child's report.json into the result. That has to happen before the
 * destructor, which stops the child and deletes the folder with the report. exitStatus_ is set
 * once, when the child has been reaped.
 */
#include "fleet/job_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "fleet/station_records.h"

namespace gm::fleet {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> childArguments(const Job& job, const fs::path& folder,
                                        const RunnerSettings& settings, const std::string& line) {
    std::vector<std::string> args = {"--station=" + folder.string(),
                                     "--report=" + (folder / "report.json").string()};
    const std::string sign = std::to_string(job.sign);
    switch (job.kind) {
        case JobKind::Update:
            args.push_back("--update=" + sign);
            if (job.verify) args.push_back("--verify");
            break;
        case JobKind::Audit: args.push_back("--audit=" + sign); break;
        // Setting the clock is an audit with one more switch, so it also yields an audit's report.
        case JobKind::SetClock:
            args.push_back("--audit=" + sign);
            args.push_back("--set-clock");
            break;
    }
    args.insert(args.end(), settings.childOptions.begin(), settings.childOptions.end());
    // A job bound to one line switches off the ports of the other: the primary line gives up 3e8,
    // the second gives up 3f8 and 2f8. Any other value of line leaves the ports alone.
    if (line == kPrimaryLine) args.push_back("--port-3e8=none");
    if (line == kSecondLine) {
        args.push_back("--port-3f8=none");
        args.push_back("--port-2f8=none");
    }
    return args;
}

JobProcess::JobProcess(const Job& job, const RunnerSettings& settings, const std::string& line)
    : job_(job), folder_(settings.workFolder / job.id) {
    if (!writeJobStation(job_, settings.agentStation, folder_, startError_)) return;
    std::vector<std::string> args = childArguments(job_, folder_, settings, line);
    args.insert(args.begin(), settings.program.string());
    // The pointers lead into the strings of args, which must not change from here on. All this is
    // built before the fork so that the child need not allocate memory.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path log = folder_ / "output.log";
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal will come. The changed
        // parent id shows it, and the child leaves by itself.
        if (::getppid() != parent) ::_exit(127);
        // Close-on-exec applies to this descriptor but not to the copies dup2 makes, so the
        // station starts with just its standard streams on the log.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        if (null >= 0) ::dup2(null, 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid_ < 0) startError_ = "cannot start the station for the job";
}

JobProcess::~JobProcess() {
    stop();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

// A child can be reaped only once, so the status is kept for later calls. Death by a signal is
// stored as 128 plus its number: SIGTERM gives 143.
bool JobProcess::finished() {
    if (pid_ < 0) return true;
    if (exitStatus_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

void JobProcess::stop() {
    if (pid_ < 0 || finished()) return;
    ::kill(pid_, SIGTERM);
    // Allows 200 waits of 10 ms, about 2 seconds, for an orderly end. SIGKILL cannot be caught, so
    // the blocking waitpid after it is short.
    for (int i = 0; i < 200 && !finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!finished()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exitStatus_ = 128 + SIGKILL;
    }
}

std::string JobProcess::resultObject() const {
    json result = {{"sign", job_.sign}, {"result", "failed"}, {"reason", ""}};
    if (!startError_.empty()) {
        result["reason"] = startError_;
    } else {
        std::ifstream in(folder_ / "report.json");
        // A missing report gives null and a broken one a discarded value. Neither is an object, so
        // both end as "without a result".
        const json report = in ? json::parse(in, nullptr, false) : json();
        const bool hasSign = report.is_object() && report.contains("signs") &&
                             report["signs"].is_array() && !report["signs"].empty() &&
                             report["signs"][0].is_object();
        // Replaces the whole default object, including its "failed", with what the station wrote
        // for the first sign.
        if (hasSign) result = report["signs"][0];
        if (report.is_object() && report.contains("program_seconds"))
            result["program_seconds"] = report["program_seconds"];
        if (!hasSign)
            result["reason"] = "the station ended without a result (exit status " +
                               std::to_string(exitStatus_.value_or(-1)) + ")";
    }
    // Set last, so it overrides an "ok" from the report. An exit status not yet known does not
    // equal 0 and counts as not ok.
    result["ok"] = exitStatus_ == 0 && result.value("result", "") != "failed";
    return result.dump();
}

}  // namespace gm::fleet
