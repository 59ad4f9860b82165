// The bytes the program writes to the DOS console from start to the main menu, read from the
// transcript of the glowmarquee program run headless.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "config/config_record.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means the program did not exit normally. The transcript stays empty if no file
// was written.
struct ProgramRun {
    int status = -1;
    std::string transcript;
};

// Runs the program on a fresh station folder with the given options and command tail.
ProgramRun runProgram(const std::string& options, const std::string& tail) {
    // Each run gets its own folder with nothing in it but a configuration file made from a default
    // ConfigRecord. There is therefore no logo file and no MQ900.PN unless a test changes this
    // function.
    fs::path dir = gm::test::makeTempFolder("gm-transcript");
    fs::create_directories(dir / "station");
    auto image = gm::config::encodeConfig(gm::config::ConfigRecord{});
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the program starts.
    std::ofstream(dir / "station" / "MQ900.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    fs::path transcript = dir / "t.bin";
    // The paths are put in single quotes here, but options and tail go to the shell as they are,
    // so callers must quote values with spaces themselves. The virtual clock and the fixed start
    // time make the runs repeatable.
    std::string command =
        std::string("'") + GM_BINARY_DIR + "/app/glowmarquee' --frontend=headless" +
        " --clock=virtual --start='2026-12-22 09:30:00' --station='" + (dir / "station").string() +
        "' --transcript='" + transcript.string() + "' " + options + " " + tail + " >/dev/null 2>&1";
    ProgramRun run;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; the code may only be taken out after a
    // normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Binary mode keeps each carriage return and line feed, which the tests compare byte for byte.
    std::ifstream in(transcript, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    run.transcript = bytes.str();
    // Only after the transcript has been read, since it lies in this folder.
    fs::remove_all(dir);
    return run;
}

const std::string kHeading = "\r\n\n-- LOADING MQ900 Version 9528";
// What the logo writes when the station folder has no LOGO.PIC, which is the case in these runs.
const std::string kNoLogo =
    "\n\n\n\n\n\n\n\n        NO LOGO IMAGE FILE FOUND\r\n\n        PRESS ANY KEY TO CONTINUE"
    "\r\n\r\n\r\n\r\n\r\n\r\n";

TEST(StartupTranscript, WithoutDiagnosticModeOneDotAStep) {
    // One Enter leaves the logo. At the menu no keys remain, and the program ends with status 0.
    // The notice given as an option is printed last, after the logo's text.
    ProgramRun run = runProgram("--keys='Enter' --mouse=iret --logo-notice='Test notice'", "");
    EXPECT_EQ(run.status, 0);
    // 1, 18, 16, 5, 11, 12, 10, 6, 4, 8 and 9: a modem installation without MQ900.PN.
    EXPECT_EQ(run.transcript, kHeading + "..........." + kNoLogo + "Test notice");
}

TEST(StartupTranscript, DiagnosticModeNumbersEachStepAndReportsTheModules) {
    // Two Enters are needed, as the module report waits for one before the logo does. The tail is
    // in lower case here, and /k makes the keyboard line read "not active".
    ProgramRun run =
        runProgram("--keys='Enter Enter' --mouse=driver --logo-notice='Test notice'", "/d /k");
    EXPECT_EQ(run.status, 0);
    // The steps come in the same order as the dots of the test above, with 17 in place of 16
    // because a mouse driver is present: 1, 18, 17, 5, 11, 12, 10, 6, 4, 8, 9.
    const std::string expected = kHeading +
                                 "\r\n#1 - Resetting CTRL-C vector "
                                 "\r\n#18 - Checking password security"
                                 "\r\n#17 - Mouse (INT 33h) active"
                                 "\r\n---- Extended keyboard support not active. ----\r\n"
                                 "\r\n=== MODULE LOCATIONS (SEG:OFFSET) ==="
                                 "\r\nCONFIG   - SSSS:OOOO"
                                 "\r\nSSECTION - SSSS:OOOO"
                                 "\r\nMEDITOR  - SSSS:OOOO"
                                 "\r\nMATRIX   - SSSS:OOOO"
                                 "\r\nSUPPORT  - SSSS:OOOO"
                                 "\r\nUTILITY  - SSSS:OOOO"
                                 "\r\nGRAPHIC  - SSSS:OOOO"
                                 "\r\nUSERPIX  - SSSS:OOOO"
                                 "\r\nCOMMLINK - SSSS:OOOO"
                                 "\r\nTRANSMIT - SSSS:OOOO"
                                 "\r\n------- Press <CR> to continue ------"
                                 "\r\n#5 - Clearing internal RAMdisk "
                                 "\r\n#11 - Load/sort sequence data"
                                 "\r\n#12 - Load/sort message data"
                                 "\r\n#10 - Loading user graphic data files"
                                 "\r\n#6 - Loading system configuration file "
                                 "\r\n#4 - Initializing COMMUNICATION device\r\n"
                                 "\r\n#8 - Loading communication data file"
                                 "\r\n#9 - Communication data file not found" +
                                 kNoLogo + "Test notice";
    // Module addresses depend on the build, so each pair of four upper-case hex digits is replaced
    // before comparing. The loop below then looks at the real addresses.
    std::string masked =
        std::regex_replace(run.transcript, std::regex("[0-9A-F]{4}:[0-9A-F]{4}"), "SSSS:OOOO");
    EXPECT_EQ(masked, expected);
    // Every module is in this build: each has an address.
    for (const char* built :
         {"CONFIG   - ", "SSECTION - ", "MEDITOR  - ", "MATRIX   - ", "SUPPORT  - ", "UTILITY  - ",
          "GRAPHIC  - ", "USERPIX  - ", "COMMLINK - ", "TRANSMIT - "})
        EXPECT_EQ(run.transcript.find(std::string(built) + "0000:0000"), std::string::npos)
            << built;
}

TEST(StartupTranscript, DiagnosticMouseTestsShowTheirCodes) {
    // Each text begins with step 18 and runs into the dashes of the keyboard line, so the place of
    // the mouse step between the two is checked along with its code.
    const std::pair<const char*, const char*> cases[] = {
        {"none",
         "\r\n#18 - Checking password security\r\n#15 - Mouse (INT 33h) NULL interrupt "
         "vector\r\n---- "},
        {"iret",
         "\r\n#18 - Checking password security\r\n#16 - Mouse (INT 33h) IRET vector\r\n---- "},
    };
    for (auto [mouse, text] : cases) {
        SCOPED_TRACE(mouse);
        ProgramRun run = runProgram(std::string("--keys='Enter Enter' --mouse=") + mouse, "/D");
        EXPECT_NE(run.transcript.find(text), std::string::npos) << run.transcript;
        // Without /k the keyboard support is reported as active. The wording "support not active"
        // does not contain this text, so the two cannot be confused.
        EXPECT_NE(run.transcript.find("support active. ----"), std::string::npos);
    }
}

}  // namespace
