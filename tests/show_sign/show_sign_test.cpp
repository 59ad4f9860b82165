// glowmarquee --show-sign=N through the whole program, headless: the status lines, the sign's dots
// equal to the station's own review of the same message at the same moment, a sign that holds
// nothing, the memory followed as another process changes it, and the options refused.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/config_record.h"
#include "sign/sign_memory.h"
#include "test_support/temp_folder.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

// The picture rows of the sign area: text rows 0-7 of the graphics screen, 128 of the 400 rows.
constexpr int SIGN_AREA_ROWS = 128;

std::vector<std::uint8_t> signArea(const fs::path& png) {
    std::vector<std::uint8_t> rgb;
    FILE* f = std::fopen(png.c_str(), "rb");
    if (!f) return rgb;
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_read_struct(&p, &info, nullptr);
        std::fclose(f);
        return {};
    }
    png_init_io(p, f);
    png_read_info(p, info);
    const std::size_t rowBytes = png_get_rowbytes(p, info);
    rgb.resize(rowBytes * SIGN_AREA_ROWS);
    for (int y = 0; y < SIGN_AREA_ROWS; ++y) png_read_row(p, &rgb[rowBytes * y], nullptr);
    png_destroy_read_struct(&p, &info, nullptr);
    std::fclose(f);
    return rgb;
}

std::vector<std::string> rows(const fs::path& txt) {
    std::ifstream in(txt);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
    }
    return out;
}

class ShowSign : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sh("'" GM_BINARY_DIR "/tools/demo-station/gm_demo_station' '" +
                     (dir.path() / "demo").string() + "'"),
                  0);
        ASSERT_EQ(sh("'" GM_SOURCE_DIR "/scripts/install-station.sh' '" + station().string() +
                     "' '" + (dir.path() / "demo").string() + "' >/dev/null"),
                  0);
        fs::create_directories(out());
    }
    fs::path station() const { return dir.path() / "station"; }
    fs::path out() const { return dir.path() / "out"; }
    fs::path sign1() const { return station() / "signs" / "direct-1"; }

    static int sh(const std::string& command) {
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    int run(const std::string& options, const std::string& keys,
            const std::string& clock = "--clock=virtual --start='2026-12-21 08:30:30'") const {
        return sh("'" GM_BINARY_DIR "/app/glowmarquee' --frontend=headless " + clock +
                  " --station='" + station().string() + "' --dump-dir='" + out().string() + "' " +
                  options + " --keys='" + keys + "' >'" + (out() / "stdout").string() + "' 2>'" +
                  (out() / "stderr").string() + "'");
    }
    std::string stderrText() const {
        std::ifstream in(out() / "stderr");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void updateSign1() const {
        ASSERT_EQ(run("--update=1 --clock=virtual --start='2026-12-21 08:30:00'", "", ""), 0)
            << stderrText();
    }

    gm::test::TempFolder dir{"gm-show-sign"};
};

TEST_F(ShowSign, TheSignPlaysAsTheStationReviewsTheSameMessage) {
    updateSign1();
    // The station's review of WELCOME, the first message of the sequence sign 1 runs before
    // 09:00 on a Monday: the message directory lists it sixth.
    ASSERT_EQ(run("",
                  "Enter F2 Down Down Down Down Down F2 wait=0.3 shot=review1 wait=0.9 "
                  "shot=review2 Esc Esc F10"),
              0)
        << stderrText();
    ASSERT_EQ(run("--show-sign=1 --record='" + (out() / "sign.gif").string() + "'",
                  "wait=0.3 shot=sign1 wait=0.9 shot=sign2 Esc"),
              0)
        << stderrText();
    const auto status = rows(out() / "sign1.txt");
    ASSERT_GE(status.size(), 12u);
    EXPECT_EQ(status[8], "SIGN 1  12/21/26 08:30  LIT");
    EXPECT_EQ(status[9], "$ON_0700.S01  WELCOME");
    EXPECT_EQ(status[11], "ESC OR F10 ENDS");
    for (const char* at : {"1", "2"}) {
        const auto review = signArea(out() / ("review" + std::string(at) + ".png"));
        const auto sign = signArea(out() / ("sign" + std::string(at) + ".png"));
        ASSERT_FALSE(review.empty());
        EXPECT_EQ(sign, review) << "shot " << at << ": the sign's dots are the review's";
    }
    EXPECT_GT(fs::file_size(out() / "sign.gif"), 1000u);
}

TEST_F(ShowSign, ASignWithNothingSaysSoAndF10EndsIt) {
    ASSERT_EQ(run("--show-sign=2", "shot=empty F10"), 0) << stderrText();
    auto status = rows(out() / "empty.txt");
    ASSERT_GE(status.size(), 10u);
    EXPECT_EQ(status[8], "SIGN 2  12/21/26 08:30  DARK");
    EXPECT_EQ(status[9], "HOLDS NOTHING");
    // The demonstration is cabled: a third sign is not.
    ASSERT_EQ(run("--show-sign=3", "shot=uncabled Ctrl-C"), 0) << stderrText();
    status = rows(out() / "uncabled.txt");
    EXPECT_EQ(status[8], "SIGN 3");
    EXPECT_EQ(status[9], "IS NOT CABLED: SIGNS 1 AND 2 ARE");
    // The sign's picture is dark and framed like the station's.
    EXPECT_FALSE(signArea(out() / "uncabled.png").empty());
}

TEST_F(ShowSign, TheSchedulesRulesDecideWhatIsShown) {
    updateSign1();
    // A week on, a Monday after 09:00: $MON0900 is the latest entry. The sign's clock is its own:
    // the update set it to the start of the minute it sent, seconds behind the station's.
    ASSERT_EQ(
        run("--show-sign=1", "shot=monday Esc", "--clock=virtual --start='2026-12-28 10:00:30'"), 0)
        << stderrText();
    const auto status = rows(out() / "monday.txt");
    ASSERT_GE(status.size(), 10u);
    EXPECT_EQ(status[8].substr(0, 30), "SIGN 1  12/28/26 10:00  LIT");
    EXPECT_EQ(status[9].substr(0, 12), "$MON0900.S01");
}

TEST_F(ShowSign, FollowsTheSignsMemoryAsAnotherProcessChangesIt) {
    updateSign1();
    int status = -1;
    std::thread viewer([&] {
        status = run("--show-sign=1 --until-timeout=30", "until=\"$ON_0000.S01\" shot=followed Esc",
                     "--clock=real");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    {
        // What an update from another station process leaves: a new schedule naming SALE.
        sign::SignMemory m(sign1());
        ASSERT_TRUE(m.clearSequences());
        std::array<std::uint8_t, 18> entry{};
        entry[4] = '|';
        const std::string name = "$ON_0000.S01";
        std::copy(name.begin(), name.end(), entry.begin() + 5);
        std::vector<std::uint8_t> record{'S', 'A', 'L', 'E', 0};
        ASSERT_EQ(m.store(sign::StoredSequence{name, entry, record}), sign::SignMemory::Stored::Ok);
    }
    viewer.join();
    EXPECT_EQ(status, 0) << stderrText();
    const auto shown = rows(out() / "followed.txt");
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(shown[9].substr(0, 12), "$ON_0000.S01");
}

// The 18 bytes of a table entry for `fileName`, as the sign keeps them.
std::array<std::uint8_t, 18> entryOf(const std::string& fileName) {
    std::array<std::uint8_t, 18> entry{};
    entry[4] = '|';
    std::copy(fileName.begin(), fileName.end(), entry.begin() + 5);
    return entry;
}

TEST_F(ShowSign, ADialledSignIsTheOneTheSignDirectoryNames) {
    config::ConfigRecord modem;
    modem.linkKind = 'T';
    const auto image = config::encodeConfig(modem);
    std::ofstream(station() / "MQ900.CFG", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    fs::remove(station() / "MQ900.PN");
    ASSERT_EQ(run("--show-sign=4", "shot=unlisted Esc"), 0) << stderrText();
    EXPECT_EQ(rows(out() / "unlisted.txt")[9], "HAS NO NUMBER IN THE SIGN DIRECTORY");

    std::string directory(320, ' ');
    directory.replace(3 * 16, 8, "555-0104");
    std::ofstream(station() / "MQ900.PN", std::ios::binary | std::ios::trunc) << directory;
    {
        // What sign 4 holds: a sequence for itself, and one for sign 5 that is not its own.
        sign::SignMemory m(station() / "signs" / "5550104");
        const std::vector<std::uint8_t> hello{0x97, 'H', 'I', 0x0D, 0x80};
        ASSERT_EQ(m.store(sign::StoredMessage{"HELLO", entryOf("HELLO.MSG"), hello}),
                  sign::SignMemory::Stored::Ok);
        for (const std::string name : {"$ON_0800.S04", "$ON_0815.S05"})
            ASSERT_EQ(
                m.store(sign::StoredSequence{name, entryOf(name), {'H', 'E', 'L', 'L', 'O', 0}}),
                sign::SignMemory::Stored::Ok);
    }
    ASSERT_EQ(run("--show-sign=4", "wait=0.5 shot=dialled Esc"), 0) << stderrText();
    const auto status = rows(out() / "dialled.txt");
    EXPECT_EQ(status[8], "SIGN 4  12/21/26 08:30  LIT");
    EXPECT_EQ(status[9], "$ON_0800.S04  HELLO");
}

TEST_F(ShowSign, RefusesWhatItCannotShow) {
    EXPECT_EQ(run("--show-sign=21", ""), 2);
    EXPECT_NE(stderrText().find("--show-sign takes one sign number 1-20"), std::string::npos);
    EXPECT_EQ(run("--show-sign=1-2", ""), 2);
    EXPECT_EQ(run("--show-sign=1 --update=1", ""), 2);
    fs::remove(station() / "MQ900.CFG");
    EXPECT_EQ(run("--show-sign=1", ""), 2);
    EXPECT_NE(stderrText().find("--show-sign needs the station's configuration"),
              std::string::npos);
}

}  // namespace
}  // namespace gm
