// glowmarquee --audit against a sign that is none of ours: a peer on the far end of a socat pty
// pair that answers the reading commands, its clock a known number of seconds off. The audit
// reads it on the real clock, through the station's own termios port.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "../platform/temp_folder.h"
#include "config/config_record.h"
#include "link_peers.h"

namespace fs = std::filesystem;
using namespace linktest;

namespace {

// Host local time in seconds, with the fraction.
double hostLocalNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    return static_cast<double>(ts.tv_sec + tm.tm_gmtoff) + ts.tv_nsec / 1e9;
}

// A sign answering on one end of the pty pair: SYN, the wake-up, AI, CI, TI, MI, SI, GI (and GO,
// which has no answer); anything else is NAKed. Every command line is kept.
class PeerSign {
  public:
    PeerSign(const fs::path& device, int clockOffsetSeconds) : offset_(clockOffsetSeconds) {
        fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd_ >= 0) {
            termios t{};
            tcgetattr(fd_, &t);
            cfmakeraw(&t);
            tcsetattr(fd_, TCSANOW, &t);
        }
        thread_ = std::thread([this] { serve(); });
    }
    ~PeerSign() {
        stop_ = true;
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool open() const { return fd_ >= 0; }
    std::vector<std::string> commands() {
        std::lock_guard<std::mutex> lock(mutex_);
        return commands_;
    }

  private:
    void say(const std::string& bytes) const {
        if (::write(fd_, bytes.data(), bytes.size()) < 0) return;
    }
    std::string clockText() const {
        const auto t = static_cast<std::time_t>(std::floor(hostLocalNow() + offset_));
        std::tm tm{};
        gmtime_r(&t, &tm);
        char out[32];
        std::strftime(out, sizeof out, "%m/%d/%y %H:%M", &tm);
        return out;
    }
    void answer(const std::string& line) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            commands_.push_back(line);
        }
        const std::string end = "\x07\r";
        if (line == "AI")
            say("OPERATINGW RUN S   000000000  REVISION 2.10" + end);
        else if (line == "CI")
            say(clockText() + " PEER" + end);
        else if (line == "TI")
            say("PEER SIGN READY." + end);
        else if (line == "MI")
            say("HELLO\r<END>" + end);
        else if (line == "SI")
            say("$ON_0700.S01 HELLO\r<END>" + end);
        else if (line == "GI")
            say("<END>" + end);
        else if (line != "GO")
            say("\x15");
    }
    void serve() {
        std::string line;
        while (!stop_ && fd_ >= 0) {
            const std::string got = readSome(fd_, 1, std::chrono::milliseconds(20));
            for (char c : got) {
                if (c == '\x16')
                    say("\x16");
                else if (c == '\x08')
                    line.clear(), say("\x06");
                else if (c == '\r')
                    answer(line), line.clear();
                else if (c >= 0x20 && c < 0x7F)
                    line += c;
            }
        }
    }

    int fd_ = -1;
    int offset_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> commands_;
};

TEST(AuditPeer, ARealPeerOverASocatPtyIsReadAndNotChanged) {
    TempFolder dir;
    PtyPair pair(dir / "station-end", dir / "sign-end");
    ASSERT_TRUE(pair.ready()) << "socat did not make the pty pair";
    // The peer's minute turns about 12 s from now, when the audit reads its clock: its clock is
    // that many seconds off, between -30 and +30.
    const double now = hostLocalNow();
    int offset = static_cast<int>(std::lround(48 - std::fmod(now, 60.0)));
    while (offset > 30) offset -= 60;
    while (offset <= -30) offset += 60;
    PeerSign peer(pair.b(), offset);
    ASSERT_TRUE(peer.open());

    fs::create_directories(dir / "station/MESSAGE");
    fs::create_directories(dir / "station/SEQUENCE");
    fs::create_directories(dir / "station/pictures");
    gm::config::ConfigRecord record;
    record.linkKind = 'S';
    const auto image = gm::config::encodeConfig(record);
    std::ofstream(dir / "station/MQ900.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    std::ofstream(dir / "station/MESSAGE/HELLO.MSG", std::ios::binary) << "\x97HELLO\x80";
    std::ofstream(dir / "station/SEQUENCE/$ON_0700.S01", std::ios::binary)
        << std::string("HELLO\0", 6);

    const std::string cmd =
        std::string(GM_BINARY_DIR) + "/app/glowmarquee --station='" + (dir / "station").string() +
        "' --port-2f8='" + pair.a().string() + "' --port-3e8=none --audit=1 --report='" +
        (dir / "report.json").string() + "' --trace='" + (dir / "trace.txt").string() +
        "' >/dev/null 2>'" + (dir / "err.txt").string() + "' </dev/null";
    const int rc = std::system(cmd.c_str());
    const std::string report = dir.read("report.json"), err = dir.read("err.txt");
    ASSERT_TRUE(WIFEXITED(rc)) << err;
    EXPECT_EQ(WEXITSTATUS(rc), 0) << report << err;
    EXPECT_NE(report.find("\"result\": \"in-sync\""), std::string::npos) << report << err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(report, m, std::regex(R"("clock_error_seconds": (-?\d+))")))
        << report;
    EXPECT_NEAR(std::stoi(m[1]), offset, 2) << report;
    for (const std::string& c : peer.commands())
        EXPECT_TRUE(c == "AI" || c == "CI" || c == "TI" || c == "MI" || c == "SI" || c == "GI" ||
                    c == "GO")
            << "the audit sent " << c;
    EXPECT_NE(dir.read("trace.txt").find("TX MI<CR>"), std::string::npos);
}

}  // namespace
