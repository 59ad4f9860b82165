// The program with --export-message, --compose and --review on a copy of the demonstration
// station: what each writes, what it prints, and its exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "data/demo_station.h"
#include "message/markup.h"
#include "test_support/temp_folder.h"

namespace gm::message {
namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell on a private copy of the demonstration station and
// checks its exit status, its printed text and the files it leaves. Each run overwrites the kept
// output and error text, so a check on them belongs right after its run. The station keeps its
// changes from run to run within a test, so later steps build on earlier ones, while the next test
// starts from a new copy. The runs expect 0 for success, 1 for a refused text or a missing
// message, 2 for unusable options or set-up, and 77 for a locked station.
class MessageTextOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = test::makeTempFolder("gm-text-options");
        station_ = folder_ / "station";
        // Copied because the tests compose messages, lock the station and delete its
        // configuration, none of which may reach the copy in the build folder.
        fs::copy(std::string(GM_BINARY_DIR) + "/demo-station", station_,
                 fs::copy_options::recursive);
    }
    void TearDown() override { test::removeTempFolder(folder_); }

    // Runs the program with `args` on the station; its standard output and error are kept.
    int run(const std::string& args, const std::string& input = "") {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the shell opens it. It is written even when empty, so that the program never reads from
        // the terminal.
        std::ofstream(folder_ / "stdin") << input;
        // The whole line goes through the shell: callers put single quotes round markup to keep
        // its braces and blanks together, and the paths, which are not quoted, must have no
        // blanks.
        const std::string cmd = std::string(GM_BINARY_DIR) +
                                "/app/glowmarquee --station=" + station_.string() + " " + args +
                                " >" + (folder_ / "out").string() + " 2>" +
                                (folder_ / "err").string() + " <" + (folder_ / "stdin").string();
        const int rc = std::system(cmd.c_str());
        out = slurp(folder_ / "out");
        err = slurp(folder_ / "err");
        // An end by a signal gives -1, which matches no status the tests expect.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    // A missing file reads as an empty string, so tests that a file is absent ask fs::exists
    // instead.
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string message(const std::string& name) const {
        return slurp(station_ / "MESSAGE" / (name + ".MSG"));
    }

    fs::path folder_, station_;
    std::string out, err;
};

TEST_F(MessageTextOptions, ExportsOneMessageOrAll) {
    ASSERT_EQ(run("--export-message=welcome"), 0) << err;
    const std::string welcome = writeMarkup(data::demoMessages()[0].bytes);
    EXPECT_EQ(out, welcome);
    ASSERT_EQ(run("--export-message=all --output=" + (folder_ / "texts").string()), 0) << err;
    for (const data::DemoMessage& m : data::demoMessages())
        EXPECT_EQ(slurp(folder_ / "texts" / (std::string(m.name) + ".txt")), writeMarkup(m.bytes));
    // The count goes to standard error, apart from the exported text, which goes to standard
    // output.
    EXPECT_NE(err.find(std::to_string(data::demoMessages().size()) + " messages written into"),
              std::string::npos)
        << err;
    // Exporting all from a station without a message folder is still a success, with a count of 0,
    // whereas asking for one message that is not there ends with 1.
    fs::remove_all(station_ / "MESSAGE");
    ASSERT_EQ(run("--export-message=all --output=" + (folder_ / "none").string()), 0) << err;
    EXPECT_NE(err.find("0 messages written into"), std::string::npos) << err;
    EXPECT_EQ(run("--export-message=NOSUCH"), 1);
    EXPECT_NE(err.find("no message NOSUCH"), std::string::npos) << err;
    EXPECT_EQ(run("--export-message=all"), 2) << "all needs --output";
    EXPECT_EQ(run("--export-message=../x"), 2) << "not a name";
}

TEST_F(MessageTextOptions, ComposesFromTextFileOrStandardInput) {
    ASSERT_EQ(run("--compose=today --text='{panel-mode}TODAY: SALE{panel}'"), 0) << err;
    // The name was given as "today", but the file is TODAY.MSG.
    EXPECT_EQ(message("TODAY"), "\x97TODAY: SALE\r\x80");
    std::ofstream(folder_ / "sale.txt") << "# new prices\n{panel-mode}HALF\n{line 2}PRICE{panel}\n";
    ASSERT_EQ(run("--compose=SALE --text-file=" + (folder_ / "sale.txt").string()), 0) << err;
    EXPECT_EQ(message("SALE"), "\x97HALF\x92PRICE\r\x80");
    // A file name of - means standard input, which run() fills from its second argument.
    ASSERT_EQ(run("--compose=SALE --text-file=-", "{panel-mode}FROM A PIPE"), 0) << err;
    EXPECT_EQ(message("SALE"),
              "\x97"
              "FROM A PIPE\x80");
    // Ends with 0 like a real compose, yet the message keeps the text of the run before.
    ASSERT_EQ(run("--compose=SALE --dry-run --text='{panel-mode}DRY'"), 0) << err;
    EXPECT_EQ(message("SALE"),
              "\x97"
              "FROM A PIPE\x80");
}

TEST_F(MessageTextOptions, ARefusalNamesThePlaceAndWritesNothing) {
    // Taken before any run, so that the later comparison shows that neither refusal touched the
    // message.
    const std::string before = message("SALE");
    std::ofstream(folder_ / "bad.txt") << "{panel-mode}OK\n{line 2}NOT {wipe}\n";
    EXPECT_EQ(run("--compose=SALE --text-file=" + (folder_ / "bad.txt").string()), 1);
    EXPECT_NE(err.find("bad.txt:2:13: unknown name {wipe}"), std::string::npos) << err;
    EXPECT_NE(err.find("not written"), std::string::npos) << err;
    EXPECT_EQ(run("--compose=SALE --text='{panel-mode}{line 3}'"), 1) << "a 2-line sign";
    // A text given on the command line has no file name, so its option stands in that place.
    EXPECT_NE(err.find("--text:1:13: {line 3} needs a sign of 3 lines"), std::string::npos) << err;
    EXPECT_EQ(message("SALE"), before);
    EXPECT_FALSE(fs::exists(station_ / "MESSAGE" / "NEW.MSG"));
    EXPECT_EQ(run("--compose=NEW --text='{panel-mode}{picture 101}'"), 1);
    EXPECT_FALSE(fs::exists(station_ / "MESSAGE" / "NEW.MSG"));
    // The report says what the process says.
    const fs::path report = folder_ / "report.json";
    EXPECT_EQ(run("--compose=NEW --text='{panel-mode}{x00}' --report=" + report.string()), 1);
    EXPECT_NE(slurp(report).find("\"exit_status\": 1,"), std::string::npos) << slurp(report);
    EXPECT_EQ(run("--compose=NEW"), 2) << "no text";
    EXPECT_EQ(run("--compose=NEW --text=a --text-file=-"), 2) << "two texts";
    EXPECT_EQ(run("--compose=TOOLONGNAME --text='{panel-mode}A'"), 2);
    EXPECT_EQ(run("--compose=NEW --text-file=" + (folder_ / "missing").string()), 2);
    // From here on the station is locked, so this step has to come after the runs that expect 1 or
    // 2 for their own reasons.
    std::ofstream(station_ / "PSWD.GMQ") << "plain";
    EXPECT_EQ(run("--compose=NEW --text='{panel-mode}A'"), 77) << "a locked station";
    EXPECT_NE(err.find("locked by its security code"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(station_ / "MESSAGE" / "NEW.MSG"));
    // The lock file is still there, but the missing configuration decides the status: 2 and not
    // 77.
    fs::remove(station_ / "MQ900.CFG");
    EXPECT_EQ(run("--compose=NEW --text='{panel-mode}A'"), 2) << "no configuration";
}

TEST_F(MessageTextOptions, ReviewsIntoAGifOnceOrForSetSeconds) {
    const fs::path once = folder_ / "once.gif", ten = folder_ / "ten.gif";
    ASSERT_EQ(run("--review=SALE --record=" + once.string()), 0) << err;
    ASSERT_EQ(run("--review=SALE --review-seconds=10 --record=" + ten.string()), 0) << err;
    EXPECT_TRUE(slurp(once).starts_with("GIF89a"));
    // Compares sizes only: the longer recording has to be the bigger file, whatever its frames
    // show.
    EXPECT_GT(slurp(ten).size(), slurp(once).size()) << "ten seconds hold more than one pass";
    EXPECT_EQ(run("--review=NOSUCH --record=" + once.string()), 1);
    EXPECT_EQ(run("--review=SALE"), 2) << "no --record";
    EXPECT_EQ(run("--review-seconds=3 --record=" + once.string()), 2) << "no --review";
}

// No one at a command line can type the security code: every run without a screen that starts the
// station ends at its check, and says why rather than leaving only the exit status.
TEST_F(MessageTextOptions, ALockedStationSaysSoInEveryRunWithoutAScreen) {
    std::ofstream(station_ / "PSWD.GMQ") << "plain";
    // The second field is what the message adds before its line end. It is empty for the review,
    // where the line must stop right after the common sentence.
    const struct {
        const char* args;
        const char* consequence;
    } cases[] = {
        {"--review=SALE --record=REVIEW", ""},
        {"--timeline=1", "; no timeline written"},
        {"--timeline=1 --timeline-format=json --output=OUT", "; no timeline written"},
        {"--update=1 --verify", "; no sign called"},
        {"--audit=1", "; no sign called"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string args = c.args;
        // REVIEW and OUT stand for paths in the temporary folder, which are known only at run
        // time. The search minds upper and lower case, so it does not hit the options --review and
        // --output.
        if (auto at = args.find("REVIEW"); at != std::string::npos)
            args.replace(at, 6, (folder_ / "r.gif").string());
        if (auto at = args.find("OUT"); at != std::string::npos)
            args.replace(at, 3, (folder_ / "t.json").string());
        EXPECT_EQ(run(args + " --clock=virtual"), 77);  // the pauses after wrong codes take no time
        EXPECT_NE(err.find("locked by its security code (\\PSWD.GMQ), which no one at a command "
                           "line can type" +
                           std::string(c.consequence) + "\n"),
                  std::string::npos)
            << err;
        // Whoever pipes the output gets nothing at all, not the start of a timeline.
        EXPECT_EQ(out, "");
    }
    // The output file named in the JSON case must not even be created.
    EXPECT_FALSE(fs::exists(folder_ / "t.json"));
}

}  // namespace
}  // namespace gm::message
