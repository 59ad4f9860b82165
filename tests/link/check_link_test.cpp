// The program's side of the ports: --check-link, and the notices of a port that cannot be opened.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "../platform/temp_folder.h"
#include "config/config_record.h"
#include "link_peers.h"
#include "test_support/file_text.h"

namespace fs = std::filesystem;
using namespace linktest;

namespace {

// What one run of the program left behind. A status of -1 marks a run that ended without an exit
// code of its own; no test here expects it.
struct Outcome {
    int status;
    std::string out, err;
};

// Gives each test a folder of its own. The station folder has to exist before linkKind writes into
// it, since an ofstream creates files but no folders.
struct ProgramTest : testing::Test {
    TempFolder dir;
    void SetUp() override { fs::create_directories(dir / "station"); }

    // Writes a default configuration with just the link kind changed. Call it before run, whose
    // report names the link from this file: 'S' gives the direct RS232 text, 'T' the modem text.
    void linkKind(char kind) {
        gm::config::ConfigRecord record;
        record.linkKind = kind;
        auto image = gm::config::encodeConfig(record);
        std::ofstream(dir / "station/MQ900.CFG", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
    }
    // Runs the program through the shell and waits for its end. The arguments go in unquoted, so a
    // caller quotes what the shell would split or expand. Each run overwrites out.txt and err.txt;
    // the Outcome holds copies, so an earlier result outlives the next run.
    Outcome run(const std::string& args) {
        std::string cmd =
            std::string(GM_BINARY_DIR) +
            "/app/glowmarquee --frontend=headless --station=" + (dir / "station").string() + " " +
            args + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string() +
            " </dev/null";
        // system() returns a wait status, not the exit code: on Linux an exit with 2 comes back as
        // 512, from which WEXITSTATUS takes the 2.
        int rc = std::system(cmd.c_str());
        return Outcome{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, gm::test::fileText(dir / "out.txt"),
                       gm::test::fileText(dir / "err.txt")};
    }
};

}  // namespace

// No port is named, so all three take their default, the virtual line. The whole report is
// compared, so a change to its wording, port order or modem lines shows up here.
TEST_F(ProgramTest, CheckLinkOnTheVirtualLineAnswersSynOnADirectLink) {
    linkKind('S');
    Outcome r = run("--clock=virtual --check-link");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out,
              "Link check: direct RS232 link (MQ900.CFG), 9600 baud 8N2\n"
              "3F8h port_3f8 = virtual: sent SYN, answered SYN; modem lines CTS on, DSR on, DCD "
              "on, RI off\n"
              "2F8h port_2f8 = virtual: sent SYN, answered SYN; modem lines CTS on, DSR on, DCD "
              "on, RI off\n"
              "3E8h port_3e8 = virtual: sent SYN, answered SYN; modem lines CTS on, DSR on, DCD "
              "on, RI off\n"
              "The link answers on 3 of 3 ports.\n");
}

// A port set to none is listed but left out of the count: two checked and two answering make
// status 0.
TEST_F(ProgramTest, CheckLinkOnTheVirtualLineGetsOkFromItsModem) {
    linkKind('T');
    Outcome r = run("--clock=virtual --check-link --port-3e8=none --trace=check.trace");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out,
              "Link check: modem link (MQ900.CFG), 2400 baud 8N2\n"
              "3F8h port_3f8 = virtual: sent AT, answered OK; modem lines CTS on, DSR on, DCD off, "
              "RI off\n"
              "2F8h port_2f8 = virtual: sent AT, answered OK; modem lines CTS on, DSR on, DCD off, "
              "RI off\n"
              "3E8h port_3e8 = none: no UART fitted, not checked\n"
              "The link answers on 2 of 2 ports.\n");
    // The trace was given by a relative name, which is resolved against the station folder and not
    // the folder the test runs in.
    std::string trace = gm::test::fileText(dir / "station/check.trace");
    // Six searches, three lines for each of two ports. The port name must stand directly before
    // the text, and the RX line must show all six bytes, so a check that stopped reading at the K
    // would fail.
    for (const char* port : {" 3F8 ", " 2F8 "})
        for (const char* line : {"TX modem command AT<CR>  [41 54 0D]\n",
                                 "RX result OK  [0D 0A 4F 4B 0D 0A]\n", "-- DTR off, RTS off\n"})
            EXPECT_NE(trace.find(port + std::string(line)), std::string::npos)
                << "the check is traced, each answer read whole\n"
                << trace;
    EXPECT_EQ(trace.find(" 3E8 "), std::string::npos) << trace;

    // A trace file that cannot be written ends the program before any report, with 2, which sets
    // it apart from the 1 of a link that does not answer.
    r = run("--check-link --trace=/nonexistent-folder/x.trace");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("glowmarquee: cannot write the trace file /nonexistent-folder/x.trace"),
              std::string::npos)
        << r.err;
}

TEST_F(ProgramTest, CheckLinkOnASilentPtyFailsAndSaysSo) {
    PtyPair pair(dir / "station-end", dir / "sign-end");
    ASSERT_TRUE(pair.ready());
    int far = ::open(pair.b().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);  // held open, never answers
    linkKind('T');
    Outcome r = run("--check-link --port-3f8=none --port-3e8=none --port-2f8=" + pair.a().string());
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(r.out,
              "Link check: modem link (MQ900.CFG), 2400 baud 8N2\n"
              "3F8h port_3f8 = none: no UART fitted, not checked\n"
              "2F8h port_2f8 = " +
                  pair.a().string() +
                  ": sent AT, silent for 3 s; modem lines CTS on, DSR on, DCD on, RI off\n"
                  "3E8h port_3e8 = none: no UART fitted, not checked\n"
                  "The link answers on 0 of 1 port.\n");
    // What the program sent still waits in the pty after its exit. One read takes up to 256 bytes,
    // so a second AT already waiting there would spoil the match.
    EXPECT_EQ(readSome(far, 3, std::chrono::milliseconds(200)), "AT\r");
    ::close(far);
}

// A modem over TCP answering AT as a modem may: verbose or numeric OK pass, anything else is
// shown as it came (a nonsense answer waits out the 3 s for an OK that never comes).
TEST_F(ProgramTest, AModemsAnswerOverTcpDecidesTheCheck) {
    struct Case {
        std::string answer;
        int status;
        std::string diagnosis;
    };
    // The second answer starts with the command's own echo, which must not hide the OK after it.
    // In the last, control bytes appear in the report as hex in angle brackets.
    const Case cases[] = {
        {"\r\nOK\r\n", 0, "sent AT, answered OK"},
        {"AT\r\r\nOK\r\n", 0, "sent AT, answered OK"},
        {"0\r", 0, "sent AT, answered OK"},
        {"\r\nERROR\r\n", 1, "sent AT, answered \"<0D><0A>ERROR<0D><0A>\", not OK"},
    };
    linkKind('P');
    for (const Case& c : cases) {
        Listener far;
        // The modem needs its own thread because run blocks until the program ends. It answers
        // only an exact AT and CR, and accept gives up after 3 s, so the thread ends even if
        // nobody connects.
        std::thread modem([&] {
            if (!far.accept()) return;
            if (readSome(far.peer(), 3) == "AT\r")
                (void)!::write(far.peer(), c.answer.data(), c.answer.size());
            // Returns at the program's hang-up or after 500 ms. The socket stays open either way,
            // as the Listener closes it at the end of the round, so the 3 s wait in the ERROR case
            // is not cut short by a lost connection.
            readSome(far.peer(), 1, std::chrono::milliseconds(500));
        });
        Outcome r = run("--check-link --port-3f8=none --port-3e8=none --port-2f8=tcp:127.0.0.1:" +
                        std::to_string(far.port()));
        // The thread uses far and c by reference, so it must end before the round does. An ASSERT
        // placed above this line could return with the thread still joinable, which terminates the
        // test program.
        modem.join();
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_NE(r.out.find(": " + c.diagnosis + "; modem lines CTS on, DSR on, DCD on, RI off\n"),
                  std::string::npos)
            << r.out;
    }
}

// A missing device is a notice and not a failure: the program runs on and exits with 0.
TEST_F(ProgramTest, APortThatCannotBeOpenedIsNotedAtStartAndOnExit) {
    linkKind('T');
    Outcome r = run("--clock=virtual --keys='wait=1' --port-2f8=/dev/ttyGMnothere1 --transcript=" +
                    (dir / "t.txt").string());
    EXPECT_EQ(r.status, 0) << r.err;
    // Stops at the opening of the list, because the devices that follow differ from machine to
    // machine.
    std::string notice =
        "port_2f8 (2F8h): no such device /dev/ttyGMnothere1 (serial devices on this machine: ";
    std::string transcript = gm::test::fileText(dir / "t.txt");
    EXPECT_NE(transcript.find("\r\n" + notice), std::string::npos) << transcript;
    EXPECT_NE(r.err.find("glowmarquee: " + notice), std::string::npos) << r.err;
}

TEST_F(ProgramTest, OneDeviceBehindTwoPortsIsNamedAsSuchNotAsBusy) {
    PtyPair pair(dir / "station-end", dir / "sign-end");
    ASSERT_TRUE(pair.ready());
    // The pair's path is a symbolic link that socat made; canonical gives the device it points to.
    // The two ports thus get different texts for one device, which comparing the settings as
    // strings would miss.
    const std::string device = fs::canonical(pair.a()).string();  // its link and its own name
    linkKind('T');
    Outcome r = run("--clock=virtual --keys='wait=1' --port-3f8=" + pair.a().string() +
                    " --port-2f8=" + device + " --transcript=" + (dir / "t.txt").string());
    EXPECT_EQ(r.status, 0) << r.err;
    std::string notice = "port_2f8 (2F8h): " + device +
                         " is already behind port_3f8: one device serves one port; give port_2f8 "
                         "another device, or none";
    EXPECT_NE(gm::test::fileText(dir / "t.txt").find(notice), std::string::npos)
        << gm::test::fileText(dir / "t.txt");
    EXPECT_NE(r.err.find("glowmarquee: " + notice + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("busy"), std::string::npos) << r.err;
}
