// The capture screen on the virtual station: the card absent, present and failing; what the
// screen shows; what F5 writes and what ESC leaves.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "assembly/station_state.h"
#include "camera/camera_capture.h"
#include "console/program_state.h"
#include "platform/grabber_card.h"
#include "platform/pc.h"
#include "test_support/virtual_station.h"

namespace gm::camera {
namespace {

using test::pressKey;
using test::Step;
using test::VirtualStation;

// The camera's picture: white where (x + y / 2) % 10 == 0 (lit at the normal exposure), grey 100
// in the lower right quarter (lit only with a longer soak), black elsewhere.
class PatternSource final : public platform::PictureSource {
  public:
    platform::PictureTaken take() override {
        ++taken;
        platform::GreyPicture p;
        for (int y = 0; y < platform::CARD_LINES; ++y)
            for (int x = 0; x < platform::CARD_DOTS; ++x) {
                std::uint8_t g = (x + y / 2) % 10 == 0 ? 255 : (x >= 64 && y >= 32 ? 100 : 0);
                p.grey[static_cast<std::size_t>(y * platform::CARD_DOTS + x)] = g;
            }
        return {p, {}};
    }
    int taken = 0;
};

// A card that answers the reset, then gives `bytesEachImage` image bytes and no more, or never
// becomes ready for control bytes.
class FailingCard final : public platform::CameraBackend {
  public:
    FailingCard(int bytesEachImage, bool readyForControl)
        : bytesEachImage_(bytesEachImage), ready_(readyForControl) {}
    std::uint8_t readPort(std::uint16_t port) override {
        if (port == 0x318) {
            if (afterReset_) {
                afterReset_ = false;
                return 0x40;
            }
            return static_cast<std::uint8_t>((ready_ ? 0x40 : 0) | (left_ > 0 ? 0x80 : 0));
        }
        if (left_ > 0) --left_;
        return 0xFF;
    }
    void writePort(std::uint16_t port, std::uint8_t value) override {
        if (port == 0x318 && value == 0x28) afterReset_ = true;
        if (port == 0x319 && value == 0x1B && exposing_) left_ = bytesEachImage_;
        if (port == 0x319) exposing_ = value == 0xDB;
    }

  private:
    int bytesEachImage_;
    bool ready_;
    bool afterReset_ = false;
    bool exposing_ = false;
    int left_ = 0;
};

struct Seen {
    std::vector<std::string> rows;
    std::size_t bells;
    std::uint64_t ticks;
    std::uint8_t mode;
};

struct CaptureRun : testing::Test {
    void SetUp() override { stationState.reset(); }
    void TearDown() override { stationState.reset(); }

    // Runs the capture with `keys`, one a key wanted, noting the screen before each.
    void run(std::vector<std::string> keys, int height = 16, int width = 128) {
        std::vector<Step> steps;
        for (const std::string& k : keys)
            steps.push_back([this, k](platform::Machine& m) {
                seen.push_back({rowsOf(), m.bellTimes().size(), m.ticks(), m.video().mode()});
                pressKey(m, k);
            });
        runSteps(std::move(steps), height, width);
    }
    void runSteps(std::vector<Step> steps, int height = 16, int width = 128) {
        station.reset();  // one machine at a time
        station = std::make_unique<VirtualStation>(std::move(steps));
        if (makeCard) station->machine().grabber().attach(makeCard(station->machine()));
        ASSERT_TRUE(station->runReturns([&] {
            editorScreen();
            before = videoBytes();
            rowsBefore = rowsOf();
            result = cameraCapture({field, height, width});
            after = videoBytes();
            rowsAfter = rowsOf();
            modeAfter = bios::videoMode();
            paletteAfter = pc::in(0x3D9);
        }));
    }
    // The graphic editor's screen stands for any mode-4 screen with something on it.
    static void editorScreen() {
        bios::setVideoMode(4);
        pc::out(0x3D9, 0x00);  // the simulated sign's palette
        for (std::size_t i = 0; i < 16384; i += 7)
            bios::pokeVideo(i, static_cast<std::uint8_t>(i * 13));
        bios::setCursorPosition(10, 0);
        for (char c : std::string_view("FIELD NUMBER - 1")) {
            bios::writeCharAttr(static_cast<std::uint8_t>(c), 3);
            bios::setCursorPosition(10,
                                    static_cast<std::uint8_t>(bios::cursorPosition().column + 1));
        }
    }
    static std::vector<std::uint8_t> videoBytes() {
        std::vector<std::uint8_t> v(16384);
        bios::copyFromVideo(0, v);
        return v;
    }
    std::vector<std::string> rowsOf() const {
        std::vector<std::string> rows;
        for (int r = 0; r < 25; ++r) rows.push_back(station->row(r));
        return rows;
    }
    // The card with the pattern camera, on the machine's clock.
    void usePattern() {
        makeCard = [this](platform::Machine& m) {
            auto s = std::make_unique<PatternSource>();
            source = s.get();
            return std::make_unique<platform::GrabberCard>(m.clock(), std::move(s));
        };
    }

    std::function<std::unique_ptr<platform::CameraBackend>(platform::Machine&)> makeCard;
    PatternSource* source = nullptr;
    std::unique_ptr<VirtualStation> station;
    graphics::WorkField field{};
    std::vector<Seen> seen;
    std::vector<std::uint8_t> before, after;
    std::vector<std::string> rowsBefore, rowsAfter;  // with the text drawn in mode 4
    bool result = false;
    std::uint8_t modeAfter = 0, paletteAfter = 0;
};

TEST_F(CaptureRun, WithoutTheCardOneBeepAndNothingChanges) {
    run({});
    EXPECT_FALSE(result);
    EXPECT_EQ(station->bells(), 1u);
    EXPECT_EQ(after, before);
    EXPECT_EQ(modeAfter, 4);
    EXPECT_EQ(paletteAfter, 0x00);
    EXPECT_EQ(field, graphics::WorkField{});
    EXPECT_EQ(dataChanged, kFlagClear);
}

std::vector<std::string> times(int n, const std::string& key) {
    return std::vector<std::string>(static_cast<std::size_t>(n), key);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Grid row i of the pattern at level 2, columns shifted by the window: "@" every tenth cell.
std::string patternGridRow(int i, int windowColumn, int windowRow) {
    std::string row;
    for (int j = 0; j < 32; ++j) row += (j + i + windowColumn + windowRow) % 10 == 0 ? '@' : '.';
    return row;
}

TEST_F(CaptureRun, ShowsTheImageTheGridAndThePanelAndEscLeavesAllAsItWas) {
    usePattern();
    for (auto& line : field) line.fill(0x5A);
    const graphics::WorkField untouched = field;
    run({"Esc"});
    ASSERT_EQ(seen.size(), 1u);
    const Seen& screen = seen[0];
    EXPECT_EQ(screen.mode, 4);
    const std::pair<int, std::string> panel[] = {
        {10, "SOAK"},   {11, "1200"},   {13, "LEVEL"}, {14, "  2"}, {16, "MODE"},
        {17, "normal"}, {19, "OFFSET"}, {20, "000"},   {21, "000"},
    };
    for (const auto& [row, text] : panel)
        EXPECT_EQ(screen.rows[static_cast<std::size_t>(row)].substr(0, text.size()), text)
            << "row " << row;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(screen.rows[static_cast<std::size_t>(9 + i)].substr(8, 32),
                  patternGridRow(i, 0, 0))
            << "grid row " << i;
    EXPECT_EQ(screen.bells, 0u);
    // The exposure cost program time with the timer masked: at most the one kept tick ran.
    EXPECT_GE(station->machine().clock().now(), platform::NORMAL_EXPOSURE);
    EXPECT_LE(screen.ticks, 1u);
    EXPECT_EQ(source->taken, 1);

    EXPECT_FALSE(result);
    EXPECT_EQ(after, before);
    EXPECT_EQ(rowsAfter, rowsBefore);
    EXPECT_EQ(rowsAfter[10].substr(0, 16), "FIELD NUMBER - 1");
    EXPECT_EQ(modeAfter, 4);
    EXPECT_EQ(paletteAfter, 0x00);  // the sign screen's palette, as the editor had it
    EXPECT_EQ(field, untouched);
    EXPECT_EQ(dataChanged, kFlagClear);
    EXPECT_EQ(station->machine().interruptMask(), 0x00);
}

TEST_F(CaptureRun, ImageDotsAreTwoPixelsFrom32InAndALongerSoakBrightensThem) {
    usePattern();
    std::vector<std::uint8_t> dots;
    std::string soakShown;
    std::vector<Step> steps{[&](platform::Machine& m) {
        const platform::Video& v = m.video();
        // Line 0: dot 0 lit (pixels 32, 33), dot 1 dark; dot 101 of line 40 is grey 100, dark.
        dots = {v.pixel(31, 0), v.pixel(32, 0), v.pixel(33, 0), v.pixel(34, 0),
                v.pixel(32 + 202, 40)};
        for (int k = 0; k < 4; ++k) pressKey(m, ">");  // 1200 -> 1600: grey 100 is lit
    }};
    for (int k = 0; k < 3; ++k) steps.push_back([](platform::Machine&) {});
    steps.push_back([&](platform::Machine& m) {
        dots.push_back(m.video().pixel(32 + 202, 40));
        soakShown = station->row(11).substr(0, 4);
        pressKey(m, "Esc");
    });
    runSteps(std::move(steps));
    EXPECT_EQ(dots, (std::vector<std::uint8_t>{0, 3, 3, 0, 0, 3}));
    EXPECT_EQ(soakShown, "1600");
    EXPECT_EQ(source->taken, 5);
}

TEST_F(CaptureRun, EveryKeyWithItsLimitsAndBeeps) {
    usePattern();
    // Down to the last line pair for height 16 and once more; level at its top and down; the
    // window right and back, left at the edge; Home, and Home at the corner; soak, invert.
    run(times(17, "Down") + std::vector<std::string>{"=", "-", "Right", "Left", "Left", "Home",
                                                     "Home", ".", "X", "Q", "Esc"});
    ASSERT_EQ(seen.size(), 28u);
    EXPECT_EQ(seen[16].rows[21].substr(0, 3), "016");
    EXPECT_EQ(seen[16].bells, 0u);
    EXPECT_EQ(seen[17].rows[21].substr(0, 3), "016");
    EXPECT_EQ(seen[17].bells, 1u);  // the 17th Down
    EXPECT_EQ(seen[17].rows[9].substr(8, 32), patternGridRow(0, 0, 16));
    EXPECT_EQ(seen[18].bells, 2u);  // "=" at level 2
    EXPECT_EQ(seen[19].rows[14].substr(2, 1), "1");
    EXPECT_EQ(seen[20].rows[20].substr(0, 3), "001");
    EXPECT_EQ(seen[21].rows[20].substr(0, 3), "000");
    EXPECT_EQ(seen[22].bells, 3u);  // Left at column 0
    EXPECT_EQ(seen[23].rows[21].substr(0, 3), "000");
    EXPECT_EQ(seen[24].bells, 4u);  // Home at the corner
    EXPECT_EQ(seen[25].rows[11].substr(0, 4), "1210");
    EXPECT_EQ(seen[26].rows[17].substr(0, 6), "invert");
    EXPECT_EQ(seen[27].bells, 5u);  // "Q"
    EXPECT_EQ(source->taken, 3);    // the start, ".", "X"; moves and level show without one
    // Kept for the rest of the run.
    CaptureSettings expect;
    expect.soak = 1210;
    expect.level = 1;
    expect.invertDots = true;
    EXPECT_EQ(captureSettings, expect);
    EXPECT_FALSE(result);
}

TEST_F(CaptureRun, F5WritesTheGridIntoTheFrameWithinTheWidth) {
    usePattern();
    for (auto& line : field) line.fill(0xAA);
    run({"Right", "Right", "Right", "F5"}, 7, 20);
    EXPECT_TRUE(result);
    EXPECT_EQ(dataChanged, kFlagSet);
    for (int j = 0; j < 20; ++j) {
        std::uint8_t expect = 0;
        for (int i = 0; i < 7; ++i)
            if ((i + j + 3) % 10 == 0) expect = static_cast<std::uint8_t>(expect | 1 << i);
        EXPECT_EQ(field[0][static_cast<std::size_t>(j)], expect) << "column " << j;
    }
    for (int j = 20; j < 128; ++j)
        ASSERT_EQ(field[0][static_cast<std::size_t>(j)], 0xAA) << "column " << j;
    for (int j = 0; j < 128; ++j)
        ASSERT_EQ(field[1][static_cast<std::size_t>(j)], 0xAA) << "line 2, column " << j;
    EXPECT_EQ(after, before);
}

TEST_F(CaptureRun, CtrlCEndsTheProgramFromTheCaptureScreen) {
    usePattern();
    station.reset();
    station = std::make_unique<VirtualStation>(
        std::vector<Step>{[](platform::Machine& m) { pressKey(m, "Ctrl-C"); }});
    station->machine().grabber().attach(makeCard(station->machine()));
    EXPECT_FALSE(station->runReturns([&] { cameraCapture({field, 7, 128}); }));
    EXPECT_EQ(source->taken, 1);
}

TEST_F(CaptureRun, ACardThatStopsAnsweringBeepsAndShowsWhatCame) {
    makeCard = [](platform::Machine&) { return std::make_unique<FailingCard>(100, true); };
    std::vector<std::uint8_t> dots;
    run({"Enter", "Esc"});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].bells, 1u);  // the image stopped after 100 bytes
    EXPECT_EQ(seen[1].bells, 2u);  // and again at Enter
    // Six whole lines and four bytes of the seventh came: lit; the rest dark.
    EXPECT_EQ(seen[0].rows[9].substr(8, 32), std::string(32, '@'));
    EXPECT_EQ(seen[0].rows[11].substr(8, 32), std::string(32, '@'));  // image lines 4 and 5
    EXPECT_EQ(seen[0].rows[12].substr(8, 32), std::string(32, '.'));  // line 6 partly, 7 dark
    EXPECT_EQ(after, before);

    stationState.reset();
    seen.clear();
    makeCard = [](platform::Machine&) { return std::make_unique<FailingCard>(0, false); };
    run({"Esc"});
    // DBh, 1Bh and 9Bh found the card never ready; the image never came: four beeps.
    EXPECT_EQ(seen[0].bells, 4u);
}

}  // namespace
}  // namespace gm::camera
