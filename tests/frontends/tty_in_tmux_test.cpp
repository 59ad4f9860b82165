// The program in a terminal: glowmarquee --frontend=tty inside tmux, driven by send-keys and read
// back with capture-pane. Today's program is the test card: a text screen, any key a mode-4 card,
// F10 ends it.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/cp437.h"
#include "tmux_session.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(GM_BINARY_DIR) / "app" / "glowmarquee";

std::optional<std::string> readFile(const fs::path& f) {
    std::ifstream in(f);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A station folder and the shell script that runs the program in the pane. After the program
// ends, the script records its status and the terminal's modes and keeps the pane alive.
class TtyInTmux : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        std::string pattern = (fs::temp_directory_path() / "gm-tty-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "station");
    }
    void TearDown() override {
        session_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void start(int columns, int rows, const std::string& colorterm = "") {
        std::ofstream script(dir_ / "run.sh");
        std::string d = shellQuote(dir_.string());
        script << "ulimit -c 0\n"
               << "stty -g > " << d << "/stty.before\n"
               << "sh -c 'echo $$ > " << (dir_ / "pid").string()
               << "; exec \"$0\" \"$@\"' env COLORTERM=" << shellQuote(colorterm) << " "
               << shellQuote(kProgram.string())
               << " --frontend=tty --station=" << shellQuote((dir_ / "station").string()) << "\n"
               << "status=$?\n"
               << "stty -g > " << d << "/stty.after\n"
               << "echo $status > " << d << "/status.part && mv " << d << "/status.part " << d
               << "/status\n"
               << "exec sleep 600\n";
        script.close();
        session_.emplace(dir_, columns, rows, "sh " + shellQuote((dir_ / "run.sh").string()));
    }

    bool showsLine(int row, const std::string& text) {
        return TmuxSession::waitFor([&] {
            auto lines = session_->capture();
            return static_cast<int>(lines.size()) > row &&
                   lines[static_cast<std::size_t>(row)].find(text) != std::string::npos;
        });
    }
    std::string line(int row) {
        auto lines = session_->capture();
        return static_cast<int>(lines.size()) > row ? lines[static_cast<std::size_t>(row)]
                                                    : std::string();
    }
    pid_t programPid() {
        std::optional<std::string> pid;
        TmuxSession::waitFor([&] { return (pid = readFile(dir_ / "pid")) && !pid->empty(); });
        return pid ? static_cast<pid_t>(std::stol(*pid)) : 0;
    }
    std::optional<int> exitStatus() {
        std::optional<std::string> s;
        TmuxSession::waitFor([&] { return (s = readFile(dir_ / "status")).has_value(); });
        if (!s) return std::nullopt;
        return std::stoi(*s);
    }

    fs::path dir_;
    std::optional<TmuxSession> session_;
};

TEST_F(TtyInTmux, ShowsTheTextCardAndTheModeFourCard) {
    start(100, 30);
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE TEST CARD")) << line(0);
    EXPECT_EQ(line(0).find("GLOWMARQUEE TEST CARD"), 28u);
    EXPECT_EQ(line(3).substr(0, 42), "      colour    Sample text in this colour");
    EXPECT_EQ(line(22).find("Any key: graphics pattern    F10: leave"), 16u);
    // The code page table: 32 characters a row from column 46 (code 00h shows as a blank).
    for (int r = 0; r < 8; ++r) {
        std::u32string want;
        for (int c = 0; c < 32; ++c)
            want += platform::cp437ToUnicode(static_cast<std::uint8_t>(r * 32 + c));
        std::u32string got = decodeUtf8(line(3 + r)).substr(46, 32);
        if (r == 7) {
            want.pop_back();  // FFh, a no-break space, may come back as a plain one
            got.pop_back();
        }
        EXPECT_EQ(got, want) << "code page row " << r;
    }
    EXPECT_EQ(session_->query("#{alternate_on} #{cursor_flag} #{cursor_x} #{cursor_y}"),
              "1 1 0 24");
    // Colours: the title in bright cyan, the colour bars on their backgrounds.
    auto coloured = session_->capture(true);
    EXPECT_EQ(foregroundAt(coloured[0], 28), "96");
    EXPECT_EQ(foregroundAt(coloured[4], 16), "34");   // "Sample text" in blue
    EXPECT_EQ(foregroundAt(coloured[17], 16), "93");  // in yellow

    session_->sendKeys("a");
    ASSERT_TRUE(showsLine(12, "M O D E   4   C A R D")) << line(12);
    EXPECT_EQ(line(12).find("M O D E   4   C A R D"), 24u);
    for (int r = 0; r < 8; ++r) {
        std::u32string row = decodeUtf8(line(r));
        bool braille = false;
        for (char32_t c : row) braille = braille || (c >= U'\u2800' && c <= U'\u28FF');
        EXPECT_TRUE(braille) << "sign row " << r << " is drawn in braille";
    }
    EXPECT_EQ(session_->query("#{cursor_flag}"), "0");
    coloured = session_->capture(true);
    EXPECT_EQ(foregroundAt(coloured[0], 10), "32");  // palette 0: green, red, brown
    EXPECT_EQ(foregroundAt(coloured[0], 20), "31");
    EXPECT_EQ(foregroundAt(coloured[0], 30), "33");

    session_->sendKeys("b");
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE TEST CARD")) << line(0);
    session_->sendKeys("F10");
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(TtyInTmux, TrueColourWhereTheTerminalSaysSo) {
    start(100, 30, "truecolor");
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE TEST CARD")) << line(0);
    auto coloured = session_->capture(true);
    EXPECT_EQ(foregroundAt(coloured[0], 28), "38;2;85;255;255");
    EXPECT_EQ(foregroundAt(coloured[9], 16), "38;2;170;85;0");  // brown
    session_->sendKeys("F10");
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(TtyInTmux, WaitsForATerminalLargeEnough) {
    start(70, 20);
    ASSERT_TRUE(showsLine(1, "of at least 80 x 25.")) << line(1);
    EXPECT_EQ(line(2), "This one is 70 x 20.");
    session_->resize(100, 30);
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE TEST CARD")) << line(0);
    session_->resize(79, 30);
    ASSERT_TRUE(showsLine(2, "This one is 79 x 30.")) << line(2);
    session_->resize(80, 25);
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE TEST CARD")) << line(0);
    session_->sendKeys("F10");
    EXPECT_EQ(exitStatus(), 0);
}

// Every way out leaves the normal screen, the cursor and the terminal's line modes as they were.
TEST_F(TtyInTmux, RestoresTheTerminalOnEveryWayOut) {
    struct Case {
        const char* name;
        const char* keys;  // or
        int signal;
        int status;  // as the shell reports it
    };
    const Case cases[] = {
        {"F10 ends the program", "F10", 0, 0},
        {"SIGTERM takes the quit path", nullptr, SIGTERM, 3},
        {"SIGHUP takes the quit path", nullptr, SIGHUP, 3},
        {"SIGINT takes the quit path", nullptr, SIGINT, 3},
        {"a crash signal", nullptr, SIGSEGV, 128 + SIGSEGV},
        {"an abort", nullptr, SIGABRT, 128 + SIGABRT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "status");
        fs::remove(dir_ / "pid");
        start(100, 30);
        ASSERT_TRUE(showsLine(0, "GLOWMARQUEE TEST CARD")) << line(0);
        session_->sendKeys("a");  // on the mode-4 card the cursor is hidden
        ASSERT_TRUE(showsLine(12, "M O D E")) << line(12);
        ASSERT_EQ(session_->query("#{alternate_on} #{cursor_flag}"), "1 0");
        if (c.keys)
            session_->sendKeys(c.keys);
        else
            ::kill(programPid(), c.signal);
        EXPECT_EQ(exitStatus(), c.status);
        EXPECT_EQ(session_->query("#{alternate_on} #{cursor_flag}"), "0 1");
        auto before = readFile(dir_ / "stty.before"), after = readFile(dir_ / "stty.after");
        ASSERT_TRUE(before && after);
        EXPECT_FALSE(before->empty());
        EXPECT_EQ(*after, *before) << "the terminal's modes (stty -g) differ";
        EXPECT_EQ(line(0).find("GLOWMARQUEE"), std::string::npos)
            << "the card is left behind: " << line(0);
        session_.reset();
    }
}

}  // namespace
}  // namespace gm::test
