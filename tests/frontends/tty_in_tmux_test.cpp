// The station in a terminal: glowmarquee --frontend=tty inside tmux, driven by send-keys and read
// back with capture-pane. A configured station starts on the logo screen (mode 4), a key shows the
// main control menu (text mode), F10 there quits.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "config/config_record.h"
#include "platform/cp437.h"
#include "platform/video.h"
#include "test_support/temp_folder.h"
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

// A text of the 40-column layer as the pane shows it: each character two columns wide.
std::string wide(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

// A station folder and the shell script that runs the program in the pane. After the program
// ends, the script records its status and the terminal's modes and keeps the pane alive.
class TtyInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        dir_ = makeTempFolder("gm-tty");
        fs::create_directories(dir_ / "station");
        // A configured station: start-up goes on to the logo and the main menu.
        configure(config::ConfigRecord{});
    }
    void configure(const config::ConfigRecord& record) {
        auto config = config::encodeConfig(record);
        std::ofstream(dir_ / "station" / "MQ900.CFG", std::ios::binary)
            .write(reinterpret_cast<const char*>(config.data()),
                   static_cast<std::streamsize>(config.size()));
    }

    // A logo picture of vertical bands 40 pixels wide in the pixel values 0, 1, 2, 3.
    void giveLogo() {
        std::string image(7 + platform::kVideoRamSize, '\0');
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                std::size_t at = 7 + platform::Video::pixelByteOffset(x, y);
                image[at] = static_cast<char>(image[at] | ((x / 40) % 4) << (6 - 2 * (x & 3)));
            }
        std::ofstream(dir_ / "station" / "LOGO.PIC", std::ios::binary) << image;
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

    // Waits for the logo screen, then goes on to the main menu.
    void toMainMenu() {
        // The logo screen: its picture, or the text saying there is none.
        ASSERT_TRUE(TmuxSession::waitFor([&] {
            auto lines = session_->capture();
            return lines.size() > 10 &&
                   (lines[10].find("P R E S S   A N Y   K E Y") != std::string::npos ||
                    lines[0].find("\u28FF") != std::string::npos);
        })) << line(10);
        session_->sendKeys("Enter");
        ASSERT_TRUE(showsLine(0, "GLOWMARQUEE CONTROL MENU")) << line(0);
    }

    // Sends `keys` (tmux send-keys arguments) and waits for row `row` to show `text`.
    bool answers(const std::string& keys, int row, const std::string& text) {
        session_->sendKeys(keys);
        return showsLine(row, text);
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

TEST_F(TtyInTmux, ShowsTheLogoAndTheMainMenu) {
    giveLogo();
    start(100, 30);
    // The logo in mode 4: the whole picture as braille in bands of its colours (palette 1,
    // bright: cyan, magenta, white on black), the rows below the sign area too, since no text
    // was drawn on them; no cursor.
    ASSERT_TRUE(showsLine(0, "\u28FF")) << line(0);
    for (int r = 0; r < 25; ++r) {
        std::u32string row = decodeUtf8(line(r));
        ASSERT_GE(row.size(), 80u) << "sign row " << r;
        for (int c = 0; c < 80; ++c)
            EXPECT_EQ(row[static_cast<std::size_t>(c)], (c / 10) % 4 ? U'\u28FF' : U' ')
                << "sign row " << r << ", column " << c;
    }
    auto coloured = session_->capture(true);
    EXPECT_EQ(foregroundAt(coloured[0], 10), "96");
    EXPECT_EQ(foregroundAt(coloured[0], 20), "95");
    EXPECT_EQ(foregroundAt(coloured[0], 30), "97");
    EXPECT_EQ(foregroundAt(coloured[20], 30), "97");
    EXPECT_EQ(session_->query("#{alternate_on} #{cursor_flag}"), "1 0");

    session_->sendKeys("Enter");
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE CONTROL MENU")) << line(0);
    EXPECT_EQ(line(0).find("GLOWMARQUEE CONTROL MENU"), 28u);
    EXPECT_EQ(line(4).find("F1  - HELP"), 30u);
    EXPECT_EQ(line(22).find("F10 - QUIT (Return to DOS)"), 30u);
    coloured = session_->capture(true);
    EXPECT_EQ(foregroundAt(coloured[0], 28), "96");  // the title in bright cyan

    // The configuration screen: its rule is code page 437's C4h across the screen.
    session_->sendKeys("F8");
    ASSERT_TRUE(showsLine(0, "SYSTEM CONFIGURATION")) << line(0);
    std::u32string rule(80, U'\u2500');
    EXPECT_TRUE(TmuxSession::waitFor([&] {
        for (const std::string& l : session_->capture())
            if (decodeUtf8(l) == rule) return true;
        return false;
    })) << "no row of 80 box-drawing lines";
    session_->sendKeys("Escape");
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE CONTROL MENU")) << line(0);
    session_->sendKeys("F10");
    EXPECT_EQ(exitStatus(), 0);
}

// The demonstration station's logo: its tagline and key line are drawn into the picture in the
// PC's font, and the terminal shows them as text in their colours (white, cyan), not as dots.
TEST_F(TtyInTmux, TheLogosWordsAreShownAsText) {
    fs::copy_file(fs::path(GM_BINARY_DIR) / "demo-station" / "logo.pic",
                  dir_ / "station" / "logo.pic");
    start(100, 30);
    ASSERT_TRUE(showsLine(13, wide("MESSAGE PROGRAMMING STATION"))) << line(13);
    EXPECT_EQ(line(13).find(wide("MESSAGE PROGRAMMING STATION")), 13u);
    ASSERT_TRUE(showsLine(22, wide("PRESS ANY KEY TO CONTINUE"))) << line(22);
    EXPECT_EQ(line(22).find(wide("PRESS ANY KEY TO CONTINUE")), 15u);
    auto coloured = session_->capture(true);
    EXPECT_EQ(foregroundAt(coloured[13], 13), "97");
    EXPECT_EQ(foregroundAt(coloured[22], 15), "96");
    // The sign above them stays dots.
    EXPECT_NE(line(7).find("\u28FF"), std::string::npos) << line(7);
    session_->sendKeys("Enter");
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE CONTROL MENU")) << line(0);
    session_->sendKeys("F10");
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(TtyInTmux, TrueColourWhereTheTerminalSaysSo) {
    start(100, 30, "truecolor");
    toMainMenu();
    auto coloured = session_->capture(true);
    EXPECT_EQ(foregroundAt(coloured[0], 28), "38;2;85;255;255");
    EXPECT_EQ(foregroundAt(coloured[4], 30), "38;2;255;255;85");  // "F1  - HELP" in yellow
    session_->sendKeys("F10");
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(TtyInTmux, WaitsForATerminalLargeEnough) {
    start(70, 20);
    ASSERT_TRUE(showsLine(1, "of at least 80 x 25.")) << line(1);
    EXPECT_EQ(line(2), "This one is 70 x 20.");
    session_->resize(100, 30);
    toMainMenu();
    session_->resize(79, 30);
    ASSERT_TRUE(showsLine(2, "This one is 79 x 30.")) << line(2);
    session_->resize(80, 25);
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE CONTROL MENU")) << line(0);
    session_->sendKeys("F10");
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(TtyInTmux, KeysWhileTooSmallAreDroppedAndCtrlCQuits) {
    // Enter typed while the terminal is too small is not kept for later: the logo still waits,
    // and the next key (F8) only leaves it, rather than opening the configuration screen.
    start(70, 20);
    ASSERT_TRUE(showsLine(1, "of at least 80 x 25.")) << line(1);
    session_->sendKeys("Enter");
    session_->resize(100, 30);
    ASSERT_TRUE(TmuxSession::waitFor([&] {
        auto lines = session_->capture();
        return lines.size() > 10 &&
               lines[10].find("P R E S S   A N Y   K E Y") != std::string::npos;
    })) << line(10);
    session_->sendKeys("F8");
    ASSERT_TRUE(showsLine(0, "GLOWMARQUEE CONTROL MENU")) << line(0);
    session_->sendKeys("F10");
    EXPECT_EQ(exitStatus(), 0);
    // Ctrl-C and signals end the program at once while it waits for a larger terminal.
    for (const char* how : {"C-c", "SIGTERM"}) {
        SCOPED_TRACE(how);
        session_.reset();
        fs::remove(dir_ / "status");
        fs::remove(dir_ / "pid");
        start(70, 20);
        ASSERT_TRUE(showsLine(1, "of at least 80 x 25.")) << line(1);
        if (std::string(how) == "C-c")
            session_->sendKeys(how);
        else
            ::kill(programPid(), SIGTERM);
        EXPECT_EQ(exitStatus(), 0);
        EXPECT_EQ(session_->query("#{alternate_on}"), "0");
    }
}

TEST_F(TtyInTmux, PastedTextIsTypedWhole) {
    start(100, 30);
    toMainMenu();
    session_->sendKeys("F2");
    ASSERT_TRUE(showsLine(0, "MESSAGE DIRECTORY")) << line(0);
    session_->sendKeys("F1");
    session_->paste("PASTE\r");  // the name, and Enter
    ASSERT_TRUE(showsLine(8, wide("CREATE MODE"))) << line(8);
    session_->paste("HELLO PASTED WORLD 42");
    EXPECT_TRUE(TmuxSession::waitFor([&] {
        for (const std::string& l : session_->capture())
            if (l.find(wide("HELLO PASTED WORLD 42")) != std::string::npos) return true;
        return false;
    })) << line(10);
    session_->sendKeys("C-c");
    EXPECT_EQ(exitStatus(), 0);
}

// Keys that reach the terminal in one write are typed one at a time, as pasted text is: the
// screens that empty the buffer before each key still get them all.
TEST_F(TtyInTmux, KeysThatArriveTogetherAreTypedWhole) {
    config::ConfigRecord direct;
    direct.linkKind = 'S';  // a sign cabled to the first port: the built-in virtual sign 1
    configure(direct);
    start(100, 30);
    toMainMenu();
    ASSERT_TRUE(answers("F2", 0, "MESSAGE DIRECTORY")) << line(0);
    ASSERT_TRUE(answers("F1", 21, "NAME -")) << line(21);
    EXPECT_TRUE(answers("-l XYZ", 21, "NAME - XYZ")) << line(21);
    ASSERT_TRUE(answers("Escape", 24, "F2 - Edit Message")) << line(24);
    ASSERT_TRUE(answers("Escape", 0, "GLOWMARQUEE CONTROL MENU")) << line(0);
    // SERIAL COMMUNICATIONS: the sign number and Enter in one write call the built-in sign 1.
    ASSERT_TRUE(answers("F5", 0, "SERIAL COMMUNICATIONS")) << line(0);
    ASSERT_TRUE(answers("F9", 3, "Enter sign number")) << line(3);
    EXPECT_TRUE(answers("-l " + shellQuote("1\r"), 0, "Link established")) << line(0) << "\n"
                                                                           << line(3);
    session_->sendKeys("C-c");
    EXPECT_EQ(exitStatus(), 0);
}

// Every way out leaves the normal screen, the cursor and the terminal's line modes as they were.
// One case a test: each runs the program in its own terminal, and shards share them out.
struct WayOut {
    const char* name;
    const char* keys;  // or
    int signal;
    int status;  // as the shell reports it
};

const WayOut kWaysOut[] = {
    {"F10OnTheMainMenu", "F10", 0, 0},
    {"CtrlCTakesTheQuitPath", "C-c", 0, 0},
    {"SigtermTakesTheQuitPath", nullptr, SIGTERM, 0},
    {"SighupTakesTheQuitPath", nullptr, SIGHUP, 0},
    {"SigintTakesTheQuitPath", nullptr, SIGINT, 0},
    {"ACrashSignal", nullptr, SIGSEGV, 128 + SIGSEGV},
    {"AnAbort", nullptr, SIGABRT, 128 + SIGABRT},
};

class TtyWayOut : public TtyInTmux, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TtyWayOut, RestoresTheTerminal) {
    const WayOut& c = GetParam();
    start(100, 30);
    toMainMenu();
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
        << "the menu is left behind: " << line(0);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, TtyWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gm::test

namespace gm::test {
namespace {

TEST_F(TtyInTmux, TheMouseDrawsInTheGraphicEditor) {
    fs::create_directories(dir_ / "station" / "pictures");
    start(100, 30);
    toMainMenu();
    session_->sendKeys("F4");
    ASSERT_TRUE(showsLine(0, "USER DEFINED GRAPHICS")) << line(0);
    session_->sendKeys("Enter 1");
    // 40-column text: every character two cells wide.
    ASSERT_TRUE(showsLine(10, "F I E L D")) << line(10);
    // The sign's first dot column is braille cell 20; a left click on it and one on the cell
    // right of it (columns 3 and 4: the graphic grows), a right click back on the first.
    // The editor looks at the mouse between keys and sees where it is then: each click is given
    // time to be seen before the pointer moves on (a loaded machine may be slow to look).
    for (const char* click : {"\x1b[<0;21;1M\x1b[<0;21;1m", "\x1b[<0;22;1M\x1b[<0;22;1m",
                              "\x1b[<2;21;1M\x1b[<2;21;1m"}) {
        session_->sendKeys("-l " + shellQuote(click));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    ASSERT_TRUE(showsLine(12, "1 x   3")) << line(12);
    // The name question reads key by key and drops type-ahead: one key at a time.
    session_->sendKeys("F5");
    ASSERT_TRUE(showsLine(14, "N e w   -")) << line(14);
    session_->sendKeys("M");
    ASSERT_TRUE(showsLine(14, "N e w   -   M")) << line(14);
    session_->sendKeys("Enter");
    ASSERT_TRUE(showsLine(0, "USER DEFINED GRAPHICS")) << line(0);
    std::optional<std::string> file = readFile(dir_ / "station" / "pictures" / "USER101.PIX");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->substr(33), std::string("\x00\x00\x01", 3));
    session_->sendKeys("Escape F10");
    EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace gm::test
