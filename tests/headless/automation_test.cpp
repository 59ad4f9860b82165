// The glowmarquee program driven as automation drives it: key script, dumps, report, transcript.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support/file_text.h"
#include "test_support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The status is the exit code, or -1 when the command did not exit by itself. The text is what
// went to standard error, which the tests print when a check fails.
struct RunResult {
    int status;
    std::string err;
};

// Each test gets a temporary folder of its own. The station folder lies one level below it, so
// that reports, dumps and key files can be put beside the station instead of among its files.
struct AutomationTest : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = gm::test::makeTempFolder("gm-auto");
        fs::create_directories(dir / "station");
    }
    // A symbolic link in the folder is removed itself and not followed, so the link that one test
    // makes to the station folder does no harm here.
    void TearDown() override { fs::remove_all(dir); }

    // The arguments go into a shell command as they stand: a test must put its own quotes round a
    // value with blanks, and may add a redirection. Standard input is empty, so the program cannot
    // wait for a terminal. Each run overwrites err.txt, so the result holds the messages of that
    // run alone.
    RunResult run(const std::string& args) {
        std::string cmd = std::string(GM_BINARY_DIR) +
                          "/app/glowmarquee --frontend=headless --clock=virtual --station=" +
                          (dir / "station").string() + " " + args + " 2>" +
                          (dir / "err.txt").string() + " </dev/null";
        int rc = std::system(cmd.c_str());
        // std::system gives a wait status, not the exit code, hence the macros. The -1 for a child
        // ended by a signal equals no status a test expects, so a crash cannot pass for a refusal.
        return RunResult{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, gm::test::fileText(dir / "err.txt")};
    }
};

}  // namespace

TEST_F(AutomationTest, ShotsWriteTextAttributesAndPicture) {
    // The single quotes keep both script tokens in one shell argument.
    RunResult r = run("--keys='wait=1 shot=a' --dump-dir=" + (dir / "D").string() +
                      " --report=" + (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.err;
    // The script asks only for shot a; the shot named final is taken without being asked for.
    for (const char* f : {"a.txt", "a.attr", "a.png", "final.txt"})
        EXPECT_TRUE(fs::exists(dir / "D" / f)) << f;
    std::string txt = gm::test::fileText(dir / "D/a.txt");
    // One line end for each of the 25 rows of the text screen, the last row included.
    EXPECT_EQ(std::count(txt.begin(), txt.end(), '\n'), 25);
    std::istringstream attr(gm::test::fileText(dir / "D/a.attr"));
    std::string line;
    std::getline(attr, line);
    // With 79 separators between the values a row has 239 characters, and none trails.
    EXPECT_EQ(line.size(), 80u * 3 - 1);  // 80 two-digit values
    // The PNG is 640x400: width and height in the IHDR chunk.
    std::string png = gm::test::fileText(dir / "D/a.png");
    // A PNG starts with 8 bytes of signature, then 4 of chunk length and 4 of chunk type. The
    // width is therefore at 16 and the height at 20, and both need 24 bytes to be there.
    ASSERT_GT(png.size(), 24u);
    // PNG numbers are big-endian. The casts matter where char is signed: 640 is stored as 00 00 02
    // 80, and a sign-extended 80 would set all the upper bits and make the result negative.
    auto be32 = [&](std::size_t at) {
        return (std::uint8_t(png[at]) << 24) | (std::uint8_t(png[at + 1]) << 16) |
               (std::uint8_t(png[at + 2]) << 8) | std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 400);
    std::string report = gm::test::fileText(dir / "r.json");
    EXPECT_NE(report.find("\"ended\": \"script-end\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"shots\": [\"a\", \"final\"]"), std::string::npos) << report;
    EXPECT_NE(report.find("\"bells\": 0"), std::string::npos) << report;
}

TEST_F(AutomationTest, BadOptionsAndSettingsStopBeforeTheScreenIsTaken) {
    RunResult r = run("--keys='F1 NoSuchKey'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown key 'NoSuchKey'"), std::string::npos) << r.err;
    std::ofstream(dir / "station/glowmarquee.toml") << "scale = 2\nport_2f8 = 5\n";
    r = run("--keys=F1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("glowmarquee.toml:2: key 'port_2f8': must be a string"), std::string::npos)
        << r.err;
    // Without this the next two runs could end with 2 because of the settings file and prove
    // nothing about their options.
    fs::remove(dir / "station/glowmarquee.toml");
    // The date is well formed but not in the calendar.
    r = run("--start='2026-02-30 10:00:00' --keys=F1");
    EXPECT_EQ(r.status, 2);
    r = run("--no-such-option=1");
    EXPECT_EQ(r.status, 2);
}

TEST_F(AutomationTest, LeftoversOfCutShortSavesAreRemovedAtStart) {
    const char* leftovers[] = {"MESSAGE/.~N022.MSG.tmp", "SEQUENCE/.~S1.SEQ.tmp", ".~MQ900.CFG.tmp",
                               "glowmarquee.toml.tmp"};
    // Near misses that must stay: a finished file, a temporary name in lower case, one without the
    // .~ prefix, and one in a folder B.
    const char* others[] = {"MESSAGE/N022.MSG", "MESSAGE/.~n022.msg.tmp", "MESSAGE/notes.tmp",
                            "B/.~FONT.FNT.tmp"};
    for (const char* f : leftovers) {
        fs::create_directories((dir / "station" / f).parent_path());
        // The literal is split because a hex escape takes in every hex digit that follows: A and B
        // would otherwise become part of \x97.
        std::ofstream(dir / "station" / f, std::ios::binary) << "\x97"
                                                                "AB\x0D\x80";
    }
    for (const char* f : others) {
        fs::create_directories((dir / "station" / f).parent_path());
        std::ofstream(dir / "station" / f, std::ios::binary) << "\x97"
                                                                "AB\x0D\x80";
    }
    RunResult r = run("--keys=F10");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* f : leftovers) EXPECT_FALSE(fs::exists(dir / "station" / f)) << f;
    for (const char* f : others) EXPECT_TRUE(fs::exists(dir / "station" / f)) << f;
}

TEST_F(AutomationTest, OptionsAreCheckedBeforeTheStart) {
    // An empty value is an empty script, not the next argument.
    RunResult r = run("--keys= --report=" + (dir / "r.json").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(gm::test::fileText(dir / "r.json").find("\"ended\": \"script-end\""),
              std::string::npos);
    // A report that could not be written at the end is found at the start.
    r = run("--keys=F10 --report=" + (dir / "no-such-folder/r.json").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("glowmarquee: cannot write report"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
    // The parser's own errors read like ours.
    for (const char* bad : {"--no-such-option=1", "--clock=sometimes"}) {
        r = run(std::string("--keys=F10 ") + bad);
        EXPECT_EQ(r.status, 2) << bad;
        // Searching backwards from position 0 can match only there, so this checks that the
        // message starts with the program's name.
        EXPECT_EQ(r.err.rfind("glowmarquee: ", 0), 0u) << r.err;
    }
}

// The parser is given only the options a command line names: each is still known in every
// spelling and form, and the help lists them all.
TEST_F(AutomationTest, EveryOptionIsKnownInEverySpelling) {
    std::string help;
    {
        std::string cmd = std::string(GM_BINARY_DIR) + "/app/glowmarquee --help";
        // The help comes on standard output, which run() does not collect, so it is read through a
        // pipe here.
        FILE* out = popen(cmd.c_str(), "r");
        ASSERT_NE(out, nullptr);
        char buffer[4096];
        // Read to the end before closing: a program still writing into a closed pipe would be
        // ended by a signal, and the status below would not be 0.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
            help.append(buffer, n);
        EXPECT_EQ(pclose(out), 0);
    }
    for (const char* option : {"--station", "--keys", "--update", "--wait-timeout",
                               "--port-3f8,--port_3f8", "[settings file key drive_b]"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Both spellings of the option are tried with an equals sign, and one also with a blank before
    // the value. The shell takes away the redirections that run() adds, so --drive-b really is the
    // last argument and has no value to take.
    const struct {
        const char* args;
        int status;
    } cases[] = {
        {"--keys=F10 --port-3f8=none", 0},    {"--keys=F10 --port_3f8=none", 0},
        {"--keys=F10 --port_3f8 none", 0},    {"--keys=F10 --drive-b", 2},  // a value missing
        {"--keys=F10 --port_3f8=nowhere", 2},                               // a value checked
        {"--keys=F10 --port-3f8s=none", 2},                                 // no such option
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.args).status, c.status) << c.args;
}

TEST_F(AutomationTest, KeyFilesAreRegularFilesOfAtMostAMegabyte) {
    // One byte more than the limit of 1048576.
    std::ofstream(dir / "big.keys") << std::string(1024 * 1024 + 1, ' ');
    // 1048572 blanks and three letters make 1048575 bytes, just inside the limit. The blanks count
    // for the size but give no tokens, so the script is F10 alone.
    std::ofstream(dir / "fits.keys") << std::string(1024 * 1024 - 4, ' ') << "F10";
    fs::create_directories(dir / "folder.keys");
    // The two devices deliver bytes without end and could not be read whole, so they have to be
    // refused for their type.
    const struct {
        std::string file;
        const char* why;  // nullptr: taken
    } cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {"/dev/urandom", "it is not a regular file"},
        {(dir / "folder.keys").string(), "it is a folder"},
        {(dir / "big.keys").string(), "it is larger than 1 MB"},
        {(dir / "missing.keys").string(), "No such file or directory"},
        {(dir / "fits.keys").string(), nullptr},
    };
    for (const auto& c : cases) {
        RunResult r = run("--keys-file=" + c.file);
        if (!c.why) {
            EXPECT_EQ(r.status, 0) << c.file << ": " << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_NE(r.err.find("cannot read key script"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
}

TEST_F(AutomationTest, OutputsThatWouldLandOnTheStationsOwnFilesAreRefused) {
    const std::string st = (dir / "station").string();
    // Known contents, so that a refused run that opened the file for writing would show.
    std::ofstream(dir / "station/MQ900.CFG") << "configuration";
    // A second path to the same folder: comparing path texts alone would not see that
    // link/MQ900.CFG is the station's file.
    fs::create_directory_symlink(dir / "station", dir / "link");
    // A bare name counts as one in the station folder, and letter case makes no difference.
    // N001.MSG does not exist, so its name and place are enough to refuse it. Other names in the
    // station folder are taken, and so is MQ900.CFG outside it.
    const struct {
        std::string args;
        const char* why;  // nullptr: taken
    } cases[] = {
        {"--trace=MQ900.CFG", "station's own file MQ900.CFG"},
        {"--transcript=" + st + "/mq900.cfg", "station's own file MQ900.CFG"},
        {"--report=" + st + "/glowmarquee.toml", "it is the settings file"},
        {"--record=" + st + "/MESSAGE/N001.MSG", "station's own file N001.MSG"},
        {"--transcript=" + (dir / "link/MQ900.CFG").string(), "station's own file MQ900.CFG"},
        {"--trace=link.trace --report=" + st + "/report.json", nullptr},
        {"--transcript=" + (dir / "MQ900.CFG").string(), nullptr},
    };
    for (const auto& c : cases) {
        RunResult r = run("--keys=F10 " + c.args);
        if (!c.why) {
            EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(gm::test::fileText(dir / "station/MQ900.CFG"), "configuration") << c.args;
        // A refused report must not leave a new settings file behind for the next start to read.
        EXPECT_FALSE(fs::exists(dir / "station/glowmarquee.toml"));
    }
    // The trace setting too.
    std::ofstream(dir / "station/glowmarquee.toml") << "trace = \"MQ900.CFG\"\n";
    RunResult r = run("--keys=F10");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the trace"), std::string::npos) << r.err;
    EXPECT_EQ(gm::test::fileText(dir / "station/MQ900.CFG"), "configuration");
}

TEST_F(AutomationTest, TheDumpFolderIsMadeBeforeTheReportFolderIsChecked) {
    // The folder out does not exist yet. Were the report checked first, it would be refused for a
    // missing folder.
    RunResult r = run("--keys=F10 --dump-dir=" + (dir / "out").string() +
                      " --report=" + (dir / "out/report.json").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "out/report.json"));
}

TEST_F(AutomationTest, BadSettingValuesStopTheStartWithFileLineAndKey) {
    std::ofstream(dir / "station/glowmarquee.toml")
        << "scale = 2\nport_3f8 = \"tcp:localhost:99999\"\n";
    RunResult r = run("--keys=F10");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(
        r.err.find("glowmarquee.toml:2: key 'port_3f8': port '99999' is not a number 1-65535"),
        std::string::npos)
        << r.err;
    // From here on only the command line can be the cause of a refusal.
    fs::remove(dir / "station/glowmarquee.toml");
    r = run("--keys=F10 --port-2f8=serial:weird");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("2f8: 'serial:weird' is no port"), std::string::npos) << r.err;
    // Well formed but nothing behind it: not an error at start.
    r =
        run("--keys=F10 --port-2f8=tcp:127.0.0.1:9 --port-3e8=/dev/no-such-tty "
            "--camera=missing.png");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("missing.png"), std::string::npos) << "the capture's notice: " << r.err;
}

TEST_F(AutomationTest, NoDisplayIsOneLineOfOurOwn) {
    // run() fixes the headless front end, so the command is built here. The display variables are
    // unset so that the test also holds inside a desktop session, and SDL_VIDEODRIVER because it
    // could choose a driver that needs no display.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " +
                      std::string(GM_BINARY_DIR) +
                      "/app/glowmarquee --frontend=sdl --station=" + (dir / "station").string() +
                      " 2>" + (dir / "err.txt").string() + " </dev/null";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 2);
    std::string err = gm::test::fileText(dir / "err.txt");
    EXPECT_EQ(err.rfind("glowmarquee: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(AutomationTest, UntilWaitsForTheScreenAndFailsAfterItsTimeout) {
    std::string report = " --report=" + (dir / "r.json").string();
    // The double quotes belong to the script; the single quotes bring them through the shell.
    RunResult r = run("--keys='Enter until=\"SYSTEM CONFIGURATION\" shot=cfg'" + report);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(gm::test::fileText(dir / "r.json").find("\"shots\": [\"cfg\", \"final\"]"),
              std::string::npos)
        << gm::test::fileText(dir / "r.json");
    // The shot stands after the until that fails, so the report may list only final. Status 3
    // tells this end from the 2 of a refused start.
    r = run("--keys='until=\"NO SUCH TEXT\" shot=never' --until-timeout=2.5" + report);
    EXPECT_EQ(r.status, 3) << r.err;
    std::string json = gm::test::fileText(dir / "r.json");
    EXPECT_NE(json.find("\"ended\": \"until-timeout\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"exit_status\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"shots\": [\"final\"]"), std::string::npos) << json;
    // A timeout of zero is refused as an option and does not count as one that has run out.
    EXPECT_EQ(run("--keys=F10 --until-timeout=0").status, 2);
}

TEST_F(AutomationTest, HelpNamesTheProgramInItsUsageLine) {
    // The redirection travels in the arguments, since run() itself collects only standard error.
    RunResult r = run("--help >" + (dir / "out.txt").string());
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string out = gm::test::fileText(dir / "out.txt");
    EXPECT_NE(out.find("Usage: glowmarquee [OPTIONS]"), std::string::npos) << out;
}
