// The program with --trace: the station's start-up on a modem link, traced from the virtual line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "../platform/temp_folder.h"
#include "config/config_record.h"
#include "test_support/file_text.h"

namespace fs = std::filesystem;

namespace {

// Starts the real program headless on the virtual clock and judges it by its exit status and the
// trace it leaves, as runStation() discards its output and gives it no input. The test prepares
// the station folder before the first run.
int runStation(const fs::path& station, const std::string& args) {
    // Nothing is quoted here: a station path with a space would split, and args must bring their
    // own quotes.
    std::string cmd =
        std::string(GM_BINARY_DIR) +
        "/app/glowmarquee --frontend=headless --clock=virtual --station=" + station.string() + " " +
        args + " >/dev/null 2>&1 </dev/null";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(TraceOption, TheModemSetUpAndTheHangUpAtQuit) {
    TempFolder dir;
    fs::path station = dir / "station";
    for (const char* sub : {"MESSAGE", "SEQUENCE", "pictures"})
        fs::create_directories(station / sub);
    gm::config::ConfigRecord record;
    record.linkKind = 'T';
    auto image = gm::config::encodeConfig(record);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(station / "MQ900.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));

    // The logo's key, then F10 quits (and hangs up the modem link).
    EXPECT_EQ(runStation(station, "--trace=link.trace --keys='wait=3 Enter wait=1 F10'"), 0);
    // The relative trace name ends up in the station folder.
    std::string trace = gm::test::fileText(station / "link.trace");
    EXPECT_NE(trace.find(" 2F8 TX modem command ATZ<CR>  [41 54 5A 0D]\n"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(" 2F8 TX modem command ATV0X0E0S0=0<CR>"), std::string::npos) << trace;
    EXPECT_NE(trace.find(" 2F8 -- DTR off, RTS off\n"), std::string::npos)
        << "the hang-up at quit\n"
        << trace;

    EXPECT_NE(runStation(station, "--trace=/nonexistent-folder/x.trace --keys=F10"), 0)
        << "a trace file that cannot be written stops the program before it starts";
}

}  // namespace
