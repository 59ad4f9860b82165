// The glowmarquee program driven as automation drives it: key script, dumps, report, transcript.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status;
    std::string err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct AutomationTest : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = gm::test::makeTempFolder("gm-auto");
        fs::create_directories(dir / "station");
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult run(const std::string& args) {
        std::string cmd = std::string(GM_BINARY_DIR) + "/app/glowmarquee --frontend=headless --clock=virtual --station=" +
                          (dir / "station").string() + " " + args + " 2>" + (dir / "err.txt").string() + " </dev/null";
        int rc = std::system(cmd.c_str());
        return RunResult{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir / "err.txt")};
    }
};

}  // namespace

TEST_F(AutomationTest, ShotsWriteTextAttributesAndPicture) {
    RunResult r = run("--keys='wait=1 shot=a' --dump-dir=" + (dir / "D").string() + " --report=" + (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* f : {"a.txt", "a.attr", "a.png", "final.txt"}) EXPECT_TRUE(fs::exists(dir / "D" / f)) << f;
    std::string txt = slurp(dir / "D/a.txt");
    EXPECT_EQ(std::count(txt.begin(), txt.end(), '\n'), 25);
    std::istringstream attr(slurp(dir / "D/a.attr"));
    std::string line;
    std::getline(attr, line);
    EXPECT_EQ(line.size(), 80u * 3 - 1);  // 80 two-digit values
    // The PNG is 640x400: width and height in the IHDR chunk.
    std::string png = slurp(dir / "D/a.png");
    ASSERT_GT(png.size(), 24u);
    auto be32 = [&](std::size_t at) {
        return (std::uint8_t(png[at]) << 24) | (std::uint8_t(png[at + 1]) << 16) | (std::uint8_t(png[at + 2]) << 8) |
               std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 400);
    std::string report = slurp(dir / "r.json");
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
    EXPECT_NE(r.err.find("glowmarquee.toml:2: key 'port_2f8': must be a string"), std::string::npos) << r.err;
    fs::remove(dir / "station/glowmarquee.toml");
    r = run("--start='2026-02-30 10:00:00' --keys=F1");
    EXPECT_EQ(r.status, 2);
    r = run("--no-such-option=1");
    EXPECT_EQ(r.status, 2);
}
