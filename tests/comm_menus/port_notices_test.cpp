// What the screens and the trace say when a port cannot be opened or a call is ended by ESC: the
// start-up note stays until a key, the call fails at once with the port's notice, and the trace
// has a notice line for each.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/config_record.h"
#include "test_support/free_port.h"

namespace port_notices_test {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string rather than an error. A lost shot therefore
// fails the checks that look for a text but would pass those that want one absent, so each absence
// check below follows a positive check on the same string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct StationRun {
    // Stays -1 when no folder could be made or the command did not exit normally, so it can't
    // match an expected exit status.
    int status = -1;
    std::string notes, failed, trace;
};

// A modem installation with sign 1 at 555-0101; the shots "notes" and "failed" as text.
StationRun runStation(const std::string& options, const std::string& keys) {
    std::string pattern = (fs::temp_directory_path() / "gm-notices-XXXXXX").string();
    // mkdtemp replaces the X's in `pattern` itself, so `dir` may be built from it only after this
    // call.
    if (!mkdtemp(pattern.data())) return {};
    const fs::path dir = pattern, station = dir / "station";
    for (const char* d : {"MESSAGE", "SEQUENCE", "pictures"}) fs::create_directories(station / d);
    gm::config::ConfigRecord record;
    record.linkKind = 'T';
    const auto image = gm::config::encodeConfig(record);
    std::ofstream(station / "MQ900.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    std::string directory = "555-0101";
    // The file is 20 entries of 16 bytes: 8 characters for sign 1's number, then 312 blanks, which
    // leave signs 2-20 without one.
    directory.resize(320, ' ');
    std::ofstream(station / "MQ900.PN", std::ios::binary) << directory;
    // Single quotes let the key script hold double quotes, as in until="refused", so neither
    // `keys` nor a path may contain a single quote. `options` stands unquoted and the shell splits
    // it at blanks.
    const std::string command =
        std::string("'") + GM_BINARY_DIR +
        "/app/glowmarquee' --frontend=headless --clock=virtual --station='" + station.string() +
        "' --dump-dir='" + dir.string() + "' --trace=link.trace " + options + " --keys='" + keys +
        "' >/dev/null 2>&1 </dev/null";
    StationRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.notes = slurp(dir / "notes.txt");
    run.failed = slurp(dir / "failed.txt");
    run.trace = slurp(station / "link.trace");
    // The shots and the trace lie inside this folder, so they must be read before it goes.
    fs::remove_all(dir);
    return run;
}

TEST(PortNotices, APortNotOpenIsShownAtStartUpUntilAKeyAndFailsTheCallAtOnce) {
    const std::string peer = "127.0.0.1:" + std::to_string(gm::test::freePort());
    // The first shot is taken before any key. One Enter then answers the note and the other passes
    // the logo; the run without a port fault below needs only one.
    const StationRun run =
        runStation("--port-2f8=tcp:" + peer,
                   "shot=notes Enter Enter F5 F9 until=\"refused\" shot=failed Esc F10");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.notes.find("connection refused by " + peer), std::string::npos)
        << "the logo has not covered the note yet\n"
        << run.notes;
    EXPECT_NE(run.notes.find("-- Press any key to continue"), std::string::npos) << run.notes;
    EXPECT_NE(run.failed.find("MODEM COMMUNICATIONS"), std::string::npos) << run.failed;
    EXPECT_EQ(run.failed.find("User terminated call"), std::string::npos)
        << "not a time limit: the call fails at once\n"
        << run.failed;
    EXPECT_NE(run.trace.find("-- notice: port not open: connection refused by " + peer),
              std::string::npos)
        << run.trace;
    EXPECT_EQ(run.trace.find("TX modem command ATV0X0E0DT"), std::string::npos)
        << "nothing dialled into a port that is not open\n"
        << run.trace;
}

TEST(PortNotices, EscWhileDiallingIsInTheTrace) {
    // The wait lets the call get under way before Esc, and `until` holds the shot back until the
    // result is on the screen. The last Esc and F10 leave the program normally, hence status 0.
    const StationRun run =
        runStation("--virtual-line.unanswered-numbers=555-0101",
                   "Enter F5 F9 wait=8 Esc until=\"User terminated call\" shot=failed "
                   "Esc F10");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.failed.find("User terminated call"), std::string::npos) << run.failed;
    EXPECT_NE(run.trace.find("-- notice: ESC: the wait ended by the operator"), std::string::npos)
        << run.trace;
}

}  // namespace port_notices_test
