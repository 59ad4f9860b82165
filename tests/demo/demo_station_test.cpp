// The demonstration station of a first run: every file is one the station reads as it stands, and
// a fresh station folder made from it starts with the logo and lists what it holds.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/demo_station.h"
#include "message/message_record.h"

namespace gm::data {
namespace {

namespace fs = std::filesystem;

TEST(DemoStation, EveryMessageIsARecordTheEditorWouldWrite) {
    ASSERT_GE(demoMessages().size(), 6u);
    for (const DemoMessage& m : demoMessages()) {
        SCOPED_TRACE(std::string(m.name));
        EXPECT_EQ(message::checkRecord(m.bytes), message::RecordFault::None);
        EXPECT_EQ(message::messageRecordLength(m.bytes), m.bytes.size());
        EXPECT_TRUE(message::isValidMessageName(m.name));
    }
    // Every schedule names messages the station holds.
    for (const DemoSequence& s : demoSequences()) {
        std::stringstream names{std::string(s.messages)};
        for (std::string name; std::getline(names, name, ',');) {
            bool held = false;
            for (const DemoMessage& m : demoMessages()) held = held || m.name == name;
            EXPECT_TRUE(held) << s.fileName << " names " << name;
        }
    }
}

struct Station {
    fs::path dir;
    Station() {
        std::string pattern = (fs::temp_directory_path() / "gm-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        dir = pattern;
    }
    ~Station() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int sh(const std::string& command) const {
        int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// What `make run` does on a first run: the demo written, installed into a folder that does not
// exist, the station started.
TEST(DemoStation, AFreshStationFolderStartsWithTheLogoAndListsTheDemo) {
    Station t;
    fs::path demo = t.dir / "demo", station = t.dir / "station", out = t.dir / "out";
    ASSERT_EQ(
        t.sh("'" GM_BINARY_DIR "/tools/demo-station/gm_demo_station' '" + demo.string() + "'"), 0);
    ASSERT_EQ(t.sh("'" GM_SOURCE_DIR "/scripts/install-station.sh' '" + station.string() + "' '" +
                   demo.string() + "' >/dev/null"),
              0);
    fs::create_directories(out);
    ASSERT_EQ(
        t.sh("'" GM_BINARY_DIR "/app/glowmarquee' --frontend=headless --clock=virtual --station='" +
             station.string() + "' --transcript='" + (out / "t.bin").string() + "' --dump-dir='" +
             out.string() +
             "' --keys='shot=logo Enter F2 shot=messages Esc F6 shot=audit Enter' >/dev/null 2>&1"),
        0);
    EXPECT_EQ(t.read(out / "t.bin").find("NO LOGO"), std::string::npos);
    // The logo is a picture: the text layer holds nothing, the screen's pixels do.
    EXPECT_EQ(t.read(out / "logo.txt").find_first_not_of(" \n"), std::string::npos);
    std::string messages = t.read(out / "messages.txt");
    for (const DemoMessage& m : demoMessages())
        EXPECT_NE(messages.find("  " + std::string(m.name) + " "), std::string::npos) << m.name;
    std::string audit = t.read(out / "audit.txt");
    EXPECT_NE(audit.find("NUMBER OF MESSAGES      - " + std::to_string(demoMessages().size())),
              std::string::npos);
    EXPECT_NE(audit.find("NUMBER OF SEQUENCES     - " + std::to_string(demoSequences().size())),
              std::string::npos);
    EXPECT_NE(audit.find("NUMBER OF USER GRAPHICS - " + std::to_string(demoGraphics().size())),
              std::string::npos);
}

TEST(DemoStation, NeverInstalledOverAFolderThatHoldsAnything) {
    Station t;
    fs::path demo = t.dir / "demo", station = t.dir / "station";
    ASSERT_EQ(
        t.sh("'" GM_BINARY_DIR "/tools/demo-station/gm_demo_station' '" + demo.string() + "'"), 0);
    fs::create_directories(station);
    std::ofstream(station / "notes.txt") << "mine";
    ASSERT_EQ(t.sh("'" GM_SOURCE_DIR "/scripts/install-station.sh' '" + station.string() + "' '" +
                   demo.string() + "' >/dev/null"),
              0);
    EXPECT_FALSE(fs::exists(station / "logo.pic"));
    EXPECT_FALSE(fs::exists(station / "MESSAGE" / "WELCOME.MSG"));
    EXPECT_TRUE(fs::is_directory(station / "MESSAGE"));
    EXPECT_EQ(t.read(station / "notes.txt"), "mine");
}

// The demo's point: the built-in virtual sign 1 takes the whole of it. An update from the fresh
// station loads every message its schedules name, both schedules and the user graphic, each as
// one frame on the line, and reads them back.
TEST(DemoStation, UpdatingVirtualSign1FromItLoadsEverything) {
    Station t;
    fs::path demo = t.dir / "demo", station = t.dir / "station";
    ASSERT_EQ(
        t.sh("'" GM_BINARY_DIR "/tools/demo-station/gm_demo_station' '" + demo.string() + "'"), 0);
    ASSERT_EQ(t.sh("'" GM_SOURCE_DIR "/scripts/install-station.sh' '" + station.string() + "' '" +
                   demo.string() + "' >/dev/null"),
              0);
    fs::path report = t.dir / "report.json", trace = t.dir / "trace.txt";
    ASSERT_EQ(t.sh("'" GM_BINARY_DIR "/app/glowmarquee' --clock=virtual --station='" +
                   station.string() + "' --update=1 --verify --report='" + report.string() +
                   "' --trace='" + trace.string() + "' >/dev/null 2>&1"),
              0);
    std::string json = t.read(report);
    EXPECT_NE(json.find("\"result\": \"verified\""), std::string::npos) << json;
    for (const DemoMessage& m : demoMessages())
        EXPECT_NE(json.find("\"" + std::string(m.name) + "\""), std::string::npos) << m.name;
    EXPECT_NE(json.find("\"graphics\": [101]"), std::string::npos) << json;
    std::string lines = t.read(trace);
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = lines.find(what); at != std::string::npos;
             at = lines.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("TX STX, ML block 1 of 1"), demoMessages().size());
    EXPECT_EQ(count("TX STX, SL block 1 of 1"), demoSequences().size());
    EXPECT_EQ(count("TX STX, GL block 1 of 1"), demoGraphics().size());
    EXPECT_EQ(count("RX NAK"), 0u);
}

}  // namespace
}  // namespace gm::data
