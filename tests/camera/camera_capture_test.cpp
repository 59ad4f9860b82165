// The capture screen on the virtual station: the card absent, present and failing; what the
// screen shows; what F5 writes and what ESC leaves.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
        station = std::make_unique<VirtualStation>(std::move(steps));
        if (makeCard) station->machine().grabber().attach(makeCard(station->machine()));
        ASSERT_TRUE(station->runReturns([&] {
            editorScreen();
            before = videoBytes();
            result = cameraCapture({field, height, width});
            after = videoBytes();
            modeAfter = bios::videoMode();
            paletteAfter = pc::in(0x3D9);
        }));
    }
    // The graphic editor's screen stands for any mode-4 screen with something on it.
    static void editorScreen() {
        bios::setVideoMode(4);
        pc::out(0x3D9, 0x00);
        for (std::size_t i = 0; i < 16384; i += 7) bios::pokeVideo(i, static_cast<std::uint8_t>(i * 13));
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
    bool result = false;
    std::uint8_t modeAfter = 0, paletteAfter = 0;
};

TEST_F(CaptureRun, WithoutTheCardOneBeepAndNothingChanges) {
    run({});
    EXPECT_FALSE(result);
    EXPECT_EQ(station->bells(), 1u);
    EXPECT_EQ(after, before);
    EXPECT_EQ(modeAfter, 4);
    EXPECT_EQ(paletteAfter, 0x00);  // not even the colour select
    EXPECT_EQ(field, graphics::WorkField{});
    EXPECT_EQ(dataChanged, kFlagClear);
}

}  // namespace
}  // namespace gm::camera
