// What a job's child is asked to do: the station's own option for the job's kind, and on a direct
// installation no UART at the port the other line's child holds.

#include <gtest/gtest.h>

#include "fleet/job_runner.h"

namespace gm::fleet {
namespace {

TEST(JobRunner, EachKindAndLineGivesItsChildOptions) {
    struct Case {
        JobKind kind;
        bool verify;
        const char* line;
        std::vector<std::string> tail;  // after --station and --report
    };
    const std::vector<Case> cases = {
        {JobKind::Update, true, kModemLine, {"--update=7", "--verify", "--clock=virtual"}},
        {JobKind::Update, false, kModemLine, {"--update=7", "--clock=virtual"}},
        {JobKind::Audit, true, kModemLine, {"--audit=7", "--clock=virtual"}},
        {JobKind::SetClock, true, kModemLine, {"--audit=7", "--set-clock", "--clock=virtual"}},
        {JobKind::Update,
         true,
         kPrimaryLine,
         {"--update=7", "--verify", "--clock=virtual", "--port-3e8=none"}},
        {JobKind::Update,
         true,
         kSecondLine,
         {"--update=7", "--verify", "--clock=virtual", "--port-3f8=none", "--port-2f8=none"}},
    };
    RunnerSettings settings;
    settings.childOptions = {"--clock=virtual"};
    for (const Case& c : cases) {
        Job job;
        job.id = "j";
        job.sign = 7;
        job.kind = c.kind;
        job.verify = c.verify;
        const auto args = childArguments(job, "/agent/fleet/work/j", settings, c.line);
        ASSERT_GE(args.size(), 2u);
        EXPECT_EQ(args[0], "--station=/agent/fleet/work/j");
        EXPECT_EQ(args[1], "--report=/agent/fleet/work/j/report.json");
        EXPECT_EQ(std::vector<std::string>(args.begin() + 2, args.end()), c.tail) << c.line;
    }
}

}  // namespace
}  // namespace gm::fleet
