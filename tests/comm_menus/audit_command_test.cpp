// glowmarquee --audit=LIST [--set-clock] against the built-in virtual signs: in sync after an
// update, differences after the station changed, a clock error read to the second, and the trace
// showing that nothing but the reading commands (and, asked for, one CL) went to the sign.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "config/config_record.h"
#include "test_support/temp_folder.h"

namespace audit_command_test {

namespace fs = std::filesystem;
using gm::test::TempFolder;

struct ProgramRun {
    int status = -1;
    std::string report, trace, err;
};

// A direct installation (or a modem one, sign 1 in its directory): HELLO and OPEN scheduled for
// sign 1.
class AuditStation {
  public:
    explicit AuditStation(char linkKind = 'S') {
        gm::config::ConfigRecord record;
        record.linkKind = linkKind;
        std::string directory(320, ' ');
        directory.replace(0, 8, "555-0101");
        folder_.write("station/MQ900.PN", directory);
        const auto image = gm::config::encodeConfig(record);
        folder_.write("station/MQ900.CFG", std::string(image.begin(), image.end()));
        folder_.write("station/MESSAGE/HELLO.MSG", "\x97HELLO\x80");
        folder_.write("station/MESSAGE/OPEN.MSG", "\x97OPEN\x80");
        folder_.write("station/SEQUENCE/$ON_0700.S01", std::string("HELLO,OPEN\0", 11));
        fs::create_directories(folder_ / "station/pictures");
    }
    const TempFolder& folder() const { return folder_; }

    // The program on the virtual clock from `start`.
    ProgramRun run(const std::string& options, const std::string& start) const {
        fs::remove(folder_ / "report.json");
        fs::remove(folder_ / "trace.txt");
        const std::string command =
            std::string("'") + GM_BINARY_DIR + "/app/glowmarquee' --clock=virtual --start=\"" +
            start + "\" --station='" + (folder_ / "station").string() + "' --report='" +
            (folder_ / "report.json").string() + "' --trace='" + (folder_ / "trace.txt").string() +
            "' " + options + " >/dev/null 2>'" + (folder_ / "err").string() + "'";
        ProgramRun r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.report = folder_.read("report.json");
        r.trace = folder_.read("trace.txt");
        r.err = folder_.read("err");
        return r;
    }

  private:
    TempFolder folder_{"gm-audit"};
};

// What the station sent, by the trace's decoding of each TX line: "AI", "CL", "BS", "SYN", ...
std::multiset<std::string> sent(const std::string& trace) {
    std::multiset<std::string> out;
    const std::regex tx(R"( TX ([A-Z]+))");
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), tx);
         it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

// Every TX of an audit is a reading command or the link's own.
void expectOnlyReading(const std::multiset<std::string>& tx, std::size_t clockSets) {
    const std::set<std::string> reading = {"SYN", "BS", "AI", "CI", "TI", "MI", "SI", "GI", "GO"};
    for (const std::string& t : tx) EXPECT_TRUE(t == "CL" || reading.count(t)) << "sent " << t;
    EXPECT_EQ(tx.count("CL"), clockSets);
    EXPECT_GE(tx.count("CI"), 2u) << "the clock is read until its minute turns";
}

int clockError(const std::string& report) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(report, m, std::regex(R"("clock_error_seconds": (-?\d+))")))
        << report;
    return m.empty() ? 9999 : std::stoi(m[1]);
}

TEST(AuditCommand, InSyncAfterAnUpdateAndReadOnly) {
    AuditStation st;
    ASSERT_EQ(st.run("--update=1", "2026-12-21 08:10:20").status, 0);
    const ProgramRun r = st.run("--audit=1", "2026-12-21 09:00:00");
    EXPECT_EQ(r.status, 0) << r.report << r.err;
    EXPECT_NE(r.report.find("{\"sign\": 1, \"result\": \"in-sync\", \"reason\": \"\", \"status\": "
                            "\"ON \\\"OPERATING\\\" from SCHEDULE"),
              std::string::npos)
        << r.report;
    EXPECT_NE(r.report.find("\"clock_set\": false, \"differences\": []}"), std::string::npos)
        << r.report;
    // The update's CL set the sign to the start of its minute: behind by the call's seconds.
    const int error = clockError(r.report);
    EXPECT_LE(error, 0);
    EXPECT_GT(error, -60);
    expectOnlyReading(sent(r.trace), 0);
    EXPECT_NE(r.err.find("glowmarquee: sign 1: in-sync"), std::string::npos) << r.err;
}

TEST(AuditCommand, DiffersAfterTheStationChanged) {
    AuditStation st;
    ASSERT_EQ(st.run("--update=1", "2026-12-21 08:10:20").status, 0);
    // OPEN saved again an hour later, a new message scheduled, and the sign's HELLO gone from it.
    st.folder().write("station/MESSAGE/OPEN.MSG", "\x97OPEN 7 DAYS\x80");
    fs::last_write_time(
        st.folder() / "station/MESSAGE/OPEN.MSG",
        fs::last_write_time(st.folder() / "station/MESSAGE/HELLO.MSG") + std::chrono::hours(1));
    st.folder().write("station/MESSAGE/SALE.MSG", "\x97SALE\x80");
    st.folder().write("station/SEQUENCE/$ON_0700.S01", std::string("OPEN,SALE\0", 10));
    st.folder().write("station/SEQUENCE/$OFF2200.S01", std::string(1, '\0'));
    const ProgramRun r = st.run("--audit=1", "2026-12-21 09:00:00");
    EXPECT_EQ(r.status, 5) << r.report << r.err;
    EXPECT_NE(r.report.find("\"result\": \"differs\", \"reason\": \"message OPEN older on the "
                            "sign (and 4 more)\""),
              std::string::npos)
        << r.report;
    for (
        const char* d : {
            R"({"kind": "message", "name": "OPEN", "what": "older on the sign"})",
            R"({"kind": "message", "name": "SALE", "what": "missing on the sign"})",
            R"({"kind": "message", "name": "HELLO", "what": "not sent to this sign"})",
            R"({"kind": "sequence", "name": "$OFF2200.S01", "what": "missing on the sign"})",
            R"({"kind": "sequence", "name": "$ON_0700.S01", "what": "other messages on the sign"})",
        })
        EXPECT_NE(r.report.find(d), std::string::npos) << d << "\n" << r.report;
    expectOnlyReading(sent(r.trace), 0);
}

TEST(AuditCommand, AClockErrorIsReadToTheSecondAndSetClockCorrectsIt) {
    AuditStation st;
    ASSERT_EQ(st.run("--update=1", "2026-12-21 08:10:20").status, 0);
    // A sign whose clock is set 90 s off, by the station's own --set-clock.
    const ProgramRun off = st.run("--audit=1 --set-clock --virtual-line.clock-error-seconds=90",
                                  "2026-12-21 08:20:00");
    ASSERT_EQ(off.status, 0) << off.report << off.err;
    ASSERT_NE(off.report.find("\"clock_set\": true"), std::string::npos) << off.report;

    const ProgramRun read = st.run("--audit=1", "2026-12-21 08:30:07");
    EXPECT_NEAR(clockError(read.report), 90, 2) << read.report;
    EXPECT_EQ(read.status, 5) << "a clock more than a minute off is a difference";
    EXPECT_NE(
        read.report.find(
            R"({"kind": "clock", "name": "", "what": "90 s ahead of the station's (it read 12/21/26 08:3)"),
        std::string::npos)
        << read.report;

    const ProgramRun set = st.run("--audit=1 --set-clock", "2026-12-21 08:40:33");
    EXPECT_EQ(set.status, 0) << set.report << set.err;
    EXPECT_NE(set.report.find("\"result\": \"in-sync\""), std::string::npos) << set.report;
    EXPECT_NE(set.report.find("\"clock_set\": true"), std::string::npos) << set.report;
    expectOnlyReading(sent(set.trace), 1);
    EXPECT_NE(set.trace.find(" TX CL 12/21/26 08:4"), std::string::npos) << "the station's time";

    const ProgramRun after = st.run("--audit=1", "2026-12-21 08:50:45");
    EXPECT_NEAR(clockError(after.report), 0, 2) << after.report;
    EXPECT_EQ(after.status, 0);
    expectOnlyReading(sent(after.trace), 0);
}

// A dialled sign knows its number from the station's directory: its own clock error applies.
TEST(AuditCommand, ADialledSignOnAModemInstallation) {
    AuditStation st('T');
    ASSERT_EQ(st.run("--update=1", "2026-12-21 08:10:20").status, 0);
    ASSERT_EQ(st.run("--audit=1 --set-clock --virtual-line.clock-errors=1:-120,2:30",
                     "2026-12-21 08:20:00")
                  .status,
              0);
    const ProgramRun r = st.run("--audit=1", "2026-12-21 08:30:07");
    EXPECT_NEAR(clockError(r.report), -120, 2) << r.report;
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.trace.find(" TX modem command ATV0X0E0DT5550101<CR>"), std::string::npos)
        << r.trace.substr(0, 2000);
    const std::set<std::string> reading = {"BS", "AI", "CI", "TI", "MI", "SI", "GI", "GO"};
    for (const std::string& t : sent(r.trace))
        EXPECT_TRUE(reading.count(t)) << "sent " << t;  // modem commands decode in lower case
}

TEST(AuditCommand, ASignNotReachedAndBadOptions) {
    AuditStation st;
    const ProgramRun r = st.run("--audit=3", "2026-12-21 09:00:00");
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.report.find("{\"sign\": 3, \"result\": \"unreachable\""), std::string::npos)
        << r.report;
    EXPECT_NE(r.report.find("\"clock_error_seconds\": null"), std::string::npos) << r.report;
    for (const char* bad : {"--audit=0", "--set-clock", "--audit=1 --update=1", "--audit=x"})
        EXPECT_EQ(st.run(bad, "2026-12-21 09:00:00").status, 2) << bad;
}

}  // namespace audit_command_test
