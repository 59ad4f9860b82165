// glowmarquee --update=LIST --verify on the built-in virtual line: the report's signs and the
// exit status, from a station folder on disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/config_record.h"

namespace update_command_test {

namespace fs = std::filesystem;

struct UpdateRun {
    // Remains -1 if the folder could not be made or the command had no normal exit.
    int status = -1;
    std::string report;
};

void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // any program is started on it.
    std::ofstream(p, std::ios::binary) << bytes;
}

// A direct installation with one message scheduled for sign 1, in `dir`.
fs::path directStation(const fs::path& dir, bool withConfiguration = true) {
    const fs::path station = dir / "station";
    gm::config::ConfigRecord record;
    record.linkKind = 'S';
    const auto image = gm::config::encodeConfig(record);
    // Without the configuration the rest of the station is still written, so a refusal can only
    // come from that one missing file.
    if (withConfiguration) write(station / "MQ900.CFG", std::string(image.begin(), image.end()));
    // The escape \x97 ends here because H is not a hex digit. A text starting with 0-9 or A-F
    // would be drawn into it and needs a split literal.
    write(station / "MESSAGE" / "HELLO.MSG", "\x97HELLO\x80");
    // The length is given because the constructor would otherwise stop at the NUL: 10 characters
    // of names plus the end byte make 11. GONE has no message file, so every update of sign 1
    // meets a missing message.
    write(station / "SEQUENCE" / "12250830.S01", std::string("HELLO,GONE\0", 11));
    fs::create_directories(station / "pictures");
    return station;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `options` goes to the shell unquoted, so one string can carry several options, but none may hold
// blanks or shell characters of its own. The report is read before the folder is removed.
UpdateRun runUpdate(const std::string& options, bool withConfiguration = true) {
    std::string pattern = (fs::temp_directory_path() / "gm-update-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    const fs::path dir = pattern, station = directStation(dir, withConfiguration);
    const fs::path report = dir / "report.json";
    const std::string command =
        std::string("'") + GM_BINARY_DIR + "/app/glowmarquee' --clock=virtual" + " --station='" +
        station.string() + "' --report='" + report.string() + "' " + options + " >/dev/null 2>&1";
    UpdateRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.report = slurp(report);
    fs::remove_all(dir);
    return run;
}

TEST(UpdateCommand, UpdatesAndVerifiesEachSignAndSaysWhichWereNot) {
    const UpdateRun run = runUpdate("--update=1,3 --verify");
    // One sign that was not updated is enough for status 5, although sign 1 is verified in the
    // same run.
    EXPECT_EQ(run.status, 5);  // sign 3 is not cabled on a direct installation
    const std::string& r = run.report;
    EXPECT_NE(r.find("{\"sign\": 1, \"result\": \"verified\""), std::string::npos) << r;
    EXPECT_NE(r.find("\"messages\": [\"HELLO\"], \"sequences\": [\"12250830.S01\"]"),
              std::string::npos)
        << r;
    // The quotes around GONE are escaped in the JSON, so the text looked for holds a backslash
    // before each. The missing message is only a warning: sign 1 still counts as verified.
    EXPECT_NE(r.find("WARNING - MSG \\\"GONE\\\" REQUIRED IN SEQ - 1225 @ 08:30"),
              std::string::npos)
        << r;
    EXPECT_NE(r.find("\"mismatches\": []"), std::string::npos) << r;
    EXPECT_NE(r.find("{\"sign\": 3, \"result\": \"unreachable\", \"reason\": \"Invalid sign "
                     "number\""),
              std::string::npos)
        << r;
    EXPECT_NE(r.find("\"exit_status\": 5,"), std::string::npos)
        << "the process's own status: " << r;
}

TEST(UpdateCommand, EveryListedSignUpdatedIsSuccess) {
    const UpdateRun run = runUpdate("--update=1");
    // GONE is missing here too, so this also shows that a warning leaves the status at 0. Without
    // --verify the result reads "updated", not "verified".
    EXPECT_EQ(run.status, 0) << run.report;
    EXPECT_NE(run.report.find("\"exit_status\": 0,"), std::string::npos) << run.report;
    EXPECT_NE(run.report.find("{\"sign\": 1, \"result\": \"updated\""), std::string::npos)
        << run.report;
}

TEST(UpdateCommand, ASignThatHoldsTheRunWithoutEndIsGivenUpAtItsBound) {
    // No UART behind the port and no time limit: the SYN exchange would wait for ever.
    const UpdateRun run = runUpdate(
        "--update=1,2 --link-timeout-seconds=0 --sign-timeout-seconds=30 --port-2f8=none");
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.report.find("{\"sign\": 1, \"result\": \"unreachable\", \"reason\": \"Sign "
                              "not done within 30 seconds (sign_timeout_seconds)\""),
              std::string::npos)
        << run.report;
    // Sign 2 is not behind the port that was taken away. Its update shows that giving up sign 1
    // ends that sign's turn and not the run.
    EXPECT_NE(run.report.find("{\"sign\": 2, \"result\": \"updated\""), std::string::npos)
        << run.report;
}

TEST(UpdateCommand, SigtermMidUpdateIsReportedAsItsOwnEndWithTheSignsItCutShort) {
    std::string pattern = (fs::temp_directory_path() / "gm-update-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path dir = pattern, station = directStation(dir), report = dir / "report.json";
    const std::string binary = std::string(GM_BINARY_DIR) + "/app/glowmarquee";
    const std::string stationOption = "--station=" + station.string();
    const std::string reportOption = "--report=" + report.string();
    // Forked directly rather than through std::system, so that `pid` is the program's own and the
    // signal reaches it and not a shell.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The real clock: sign 1's wake-up alone takes two seconds of pauses.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(binary.c_str(), binary.c_str(), stationOption.c_str(), reportOption.c_str(),
                "--update=1,2", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::usleep(1'000'000);
    ::kill(pid, SIGTERM);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    // Read only after waitpid, when the program has ended and can write no more of the report.
    const std::string r = slurp(report);
    fs::remove_all(dir);
    // A normal exit means the program caught SIGTERM and ended by itself; death by the signal
    // would fail here. The folder is already removed, so a failed assertion leaves nothing behind.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 5);
    EXPECT_NE(r.find("\"signal\": \"SIGTERM\""), std::string::npos) << r;
    EXPECT_NE(r.find("\"exit_status\": 5,"), std::string::npos) << r;
    EXPECT_NE(r.find("{\"sign\": 1, \"result\": \"failed\", \"reason\": \"Interrupted: the program "
                     "was ended (SIGTERM)\""),
              std::string::npos)
        << r;
    // The sign in progress and the one never begun both count as failed, and only the reason tells
    // them apart.
    EXPECT_NE(r.find("{\"sign\": 2, \"result\": \"failed\", \"reason\": \"Not tried: the program "
                     "was ended (SIGTERM)\""),
              std::string::npos)
        << r;
}

TEST(UpdateCommand, BadListsAndAMissingConfigurationAreRefusedBeforeStarting) {
    // In turn: below and above the range 1-20, a range running backwards, an empty last item, no
    // number at all, and --verify with no list to verify.
    for (const char* bad :
         {"--update=0", "--update=21", "--update=5-3", "--update=1,", "--update=x", "--verify"}) {
        SCOPED_TRACE(bad);
        // Status 2 means the command was refused, as against 5 for a run in which some sign was
        // not updated.
        EXPECT_EQ(runUpdate(bad).status, 2);
    }
    EXPECT_EQ(runUpdate("--update=1", false).status, 2);
}

}  // namespace update_command_test
