// A night's run: twenty signs on the virtual line updated and verified without anyone at the
// screen, half of them faulty each in its own way. The report names each sign's result and the
// reason in the station's words, the exit status says not all were updated, the trace says what
// ended each wait, and on the virtual clock the whole night takes well under a second.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "config/config_record.h"
#include "test_support/graphic_files.h"

namespace night_run_test {

namespace fs = std::filesystem;

void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string number(int sign) {
    return "555-01" + std::string(sign < 10 ? "0" : "") + std::to_string(sign);
}

// What a virtual sign keeps of a graphic it holds (graphics/USERnnn.GL): the GL header fields and
// the same 3,000 bytes of columns.
std::string heldGraphic(int number) {
    const int packed = (2026 - 1980) * 512 + 12 * 32 + 1;
    std::string h = std::to_string(number);
    for (int b : {packed & 0xFF, packed >> 8, 30, 8}) h.push_back(static_cast<char>(b));
    h += std::string(20, ' ') + '2';
    for (int b : {10, 0, 100, 0, 24}) h.push_back(static_cast<char>(b));
    return h + std::string(3000, '\x55');
}

struct Night {
    int status = -1;
    std::string report, trace, errors;
    double wallSeconds = 0;
};

// The faults, by sign: 1 busy (X0: no carrier), 2 never answers, 3 has no number, 4 answers the
// call and then says nothing, 5 NAKs every block, 6 drops the call mid-frame, 7 answers with text
// that never ends, 8 is sent a damaged message, 9 runs out of memory on its graphics, 10 has more
// to load than its bound allows. 11-20 are sound.
Night runNight() {
    std::string pattern = (fs::temp_directory_path() / "gm-night-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    const fs::path dir = pattern, station = dir / "station";
    gm::config::ConfigRecord record;
    record.linkKind = 'T';
    const auto image = gm::config::encodeConfig(record);
    write(station / "MQ900.CFG", std::string(image.begin(), image.end()));
    std::string directory;
    for (int sign = 1; sign <= 20; ++sign) {
        std::string e = sign == 3 ? "" : number(sign);
        e.resize(16, ' ');
        directory += e;
    }
    write(station / "MQ900.PN", directory);
    write(station / "glowmarquee.toml",
          "link_timeout_seconds = 60\nsign_timeout_seconds = 120\n[virtual_line]\n"
          "busy_numbers = [\"555-0101\"]\nunanswered_numbers = [\"555-0102\"]\n"
          "silent_numbers = [\"555-0104\"]\nnak_numbers = [\"555-0105\"]\n"
          "drop_numbers = [\"555-0106\"]\nbabbling_numbers = [\"555-0107\"]\n");
    write(station / "MESSAGE" / "HELLO.MSG", "\x97HELLO\x80");
    write(station / "MESSAGE" / "BROKEN.MSG",
          "\x97"
          "BROKEN");  // no end code
    write(station / "MESSAGE" / "PICS.MSG", "\x97PICS [101,102,103,104]\x80");
    for (int n = 101; n <= 104; ++n)
        write(station / "pictures" / ("USER" + std::to_string(n) + ".PIX"),
              gm::test::userGraphicFile(
                  {.fields = 10, .columns = 100, .height = 24, .hour = 8, .minute = 30}));
    // Sign 9 still holds seven graphics it no longer needs: they are cleared only after the
    // needed ones are loaded, and those do not fit beside them.
    for (int n = 150; n <= 156; ++n)
        write(station / "signs" / "5550109" / "graphics" / ("USER" + std::to_string(n) + ".GL"),
              heldGraphic(n));
    std::string many;
    for (int i = 0; i < 50; ++i) {
        const std::string name = "LONG" + std::to_string(i);
        write(station / "MESSAGE" / (name + ".MSG"), "\x97" + std::string(460, 'L') + "\x80");
        many += (i ? "," : "") + name;
    }
    for (int sign = 1; sign <= 20; ++sign) {
        const std::string two = (sign < 10 ? "0" : "") + std::to_string(sign);
        std::string names = sign == 8 ? "HELLO,BROKEN" : sign == 9 ? "HELLO,PICS" : "HELLO";
        if (sign == 10) names = many;
        write(station / "SEQUENCE" / ("12250830.S" + two), names + std::string(1, '\0'));
    }
    const fs::path report = dir / "report.json", errors = dir / "stderr.txt";
    const std::string command =
        std::string("'") + GM_BINARY_DIR + "/app/glowmarquee' --clock=virtual --station='" +
        station.string() + "' --report='" + report.string() +
        "' --trace=night.trace --update=1-20 --verify 2>'" + errors.string() + "' >/dev/null";
    Night night;
    const auto start = std::chrono::steady_clock::now();
    const int raw = std::system(command.c_str());
    night.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    night.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    night.report = slurp(report);
    night.trace = slurp(station / "night.trace");
    night.errors = slurp(errors);
    fs::remove_all(dir);
    return night;
}

// Each sign's result and reason, from the report's lines.
std::map<int, std::pair<std::string, std::string>> outcomes(const std::string& report) {
    std::map<int, std::pair<std::string, std::string>> by;
    const std::regex one(
        R"re(\{"sign": (\d+), "result": "([a-z]+)", "reason": "((?:[^"\\]|\\.)*)")re");
    for (std::sregex_iterator it(report.begin(), report.end(), one), end; it != end; ++it)
        by[std::stoi((*it)[1])] = {(*it)[2], (*it)[3]};
    return by;
}

TEST(NightRun, TwentySignsHalfFaultyEachWithItsResultAndReason) {
    const Night night = runNight();
    EXPECT_EQ(night.status, 5);
    EXPECT_NE(night.report.find("\"exit_status\": 5,"), std::string::npos) << night.report;
    // The virtual clock jumps over every wait: hours of program time pass in moments (about 0.1 s
    // here; its speed is bench_update's business). Only a clock that waited for real gets near
    // this bound.
    EXPECT_LT(night.wallSeconds, 60.0) << "the night waited on the real clock";
    const auto by = outcomes(night.report);
    const std::map<int, std::pair<std::string, std::string>> faulty = {
        // The station's modem set-up (X0) hears a busy line as NO CARRIER, as a real modem does.
        {1, {"unreachable", "Selected sign not answering"}},
        {2, {"unreachable", "Selected sign not answering"}},
        {3, {"unreachable", "No phone number input for selected sign"}},
        {4, {"failed", "No end to a wait on the line within 60 seconds (link_timeout_seconds)"}},
        {5, {"failed", "NAK received"}},
        {6, {"failed", "Carrier lost: the line went down"}},
        {7, {"failed", "No end to a wait on the line within 60 seconds (link_timeout_seconds)"}},
        {8, {"failed", "message BROKEN not in the sign"}},
        {9, {"failed", "graphic 104 not in the sign"}},
        {10, {"failed", "Sign not done within 120 seconds (sign_timeout_seconds)"}},
    };
    ASSERT_EQ(by.size(), 20u) << night.report;
    for (int sign = 1; sign <= 20; ++sign) {
        SCOPED_TRACE("sign " + std::to_string(sign));
        const auto wanted = faulty.count(sign)
                                ? faulty.at(sign)
                                : std::pair<std::string, std::string>{"verified", ""};
        EXPECT_EQ(by.at(sign), wanted) << night.report;
    }
    // Each ended wait is in the trace, and no block went again after one that was not a NAK.
    EXPECT_NE(night.trace.find("-- notice: time limit: 60 s since the wait began"),
              std::string::npos);
    EXPECT_NE(night.trace.find("-- notice: carrier lost"), std::string::npos);
    EXPECT_NE(night.trace.find("-- notice: time limit of the sign reached"), std::string::npos);
    EXPECT_NE(night.trace.find("again (retry 9 of 10)"), std::string::npos) << "sign 5's NAKs";
    // stderr: a line per step, then a summary per sign.
    EXPECT_NE(night.errors.find("glowmarquee: sign 12: calling 5550112\n"), std::string::npos)
        << night.errors;
    EXPECT_NE(night.errors.find("glowmarquee: sign 12: LOADING MESSAGE \"HELLO\"\n"),
              std::string::npos);
    EXPECT_NE(night.errors.find("glowmarquee: sign 3: unreachable: No phone number input for "
                                "selected sign\n"),
              std::string::npos);
    EXPECT_NE(night.errors.find("glowmarquee: sign 20: verified (1 message, 1 sequence, 0 "
                                "graphics loaded; 0 warnings)\n"),
              std::string::npos)
        << night.errors;
}

}  // namespace night_run_test
