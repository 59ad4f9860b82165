// The camera capture through the whole station: the graphic editor's F10, the capture's F5 into
// the current field, and the graphic saved with what the camera saw; without the card one bell
// and the editor's screen as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "frame/station.h"
#include "platform/grabber_card.h"
#include "test_support/file_text.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace {

namespace fs = std::filesystem;
using gm::test::VirtualStation;

// White where (x + y / 2) % 10 == 0, black elsewhere: at level 2 the preview cell (i, j) of the
// window at the corner is on where (i + j) % 10 == 0.
class StripesSource final : public gm::platform::PictureSource {
  public:
    gm::platform::PictureTaken take() override {
        gm::platform::GreyPicture p;
        for (int y = 0; y < gm::platform::CARD_LINES; ++y)
            for (int x = 0; x < gm::platform::CARD_DOTS; ++x)
                p.grey[static_cast<std::size_t>(y * gm::platform::CARD_DOTS + x)] =
                    (x + y / 2) % 10 == 0 ? 255 : 0;
        return {p, {}};
    }
};

class CameraCaptureScreen : public ::testing::Test {
  protected:
    void SetUp() override { gm::stationState.reset(); }
    void TearDown() override { gm::stationState.reset(); }

    // From the logo: F4, a new 16-high graphic on a two-line sign, then `keys`.
    void run(const std::string& keys, bool withCard) {
        station = std::make_unique<VirtualStation>("Enter F4 Enter 2 " + keys);
        gm::config::ConfigRecord record;
        record.lineCount = 2;
        record.signLength = 80;
        gm::test::giveConfiguration(*station, record);
        fs::create_directories(station->folder() / "pictures");
        if (withCard)
            station->machine().grabber().attach(std::make_unique<gm::platform::GrabberCard>(
                station->machine().clock(), std::make_unique<StripesSource>()));
        station->run([] { gm::frame::runStation(""); });
    }
    std::string shot(const std::string& name) const {
        return gm::test::fileText(station->dumps() / (name + ".txt"));
    }

    std::unique_ptr<VirtualStation> station;
};

std::string repeat(int n, const std::string& key) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key + " ";
    return keys;
}

TEST_F(CameraCaptureScreen, F10CapturesIntoTheCurrentFieldAndTheGraphicIsSavedWithIt) {
    // 40 columns long, then the capture with its own F5, then the editor's F5 saves.
    run(repeat(39, "Right") + "F10 shot=capture F5 shot=editor F5 \"CAM\" Enter Esc", true);
    const std::string capture = shot("capture");
    EXPECT_NE(capture.find("SOAK"), std::string::npos) << capture;
    EXPECT_NE(capture.find("@.........@.........@.........@."), std::string::npos) << capture;
    EXPECT_NE(shot("editor").find("FIELD NUMBER - 1"), std::string::npos) << shot("editor");

    const std::string file = gm::test::fileText(station->folder() / "pictures" / "USER101.PIX");
    ASSERT_EQ(file.size(), 33u + 80u);
    EXPECT_EQ(file[30], 40);  // length
    EXPECT_EQ(file[32], 16);  // height
    for (int j = 0; j < 40; ++j) {
        int upper = 0, lower = 0;
        for (int k = 0; k < 8; ++k) {
            if ((k + j) % 10 == 0) upper |= 1 << k;
            if ((k + 8 + j) % 10 == 0) lower |= 1 << k;
        }
        EXPECT_EQ(static_cast<unsigned char>(file[33 + 2 * static_cast<std::size_t>(j)]), upper)
            << "column " << j;
        EXPECT_EQ(static_cast<unsigned char>(file[34 + 2 * static_cast<std::size_t>(j)]), lower)
            << "column " << j;
    }
    EXPECT_EQ(station->bells(), 0u);
}

TEST_F(CameraCaptureScreen, WithoutTheCardF10BeepsOnceAndTheEditorScreenStays) {
    run("Right Right shot=before F10 shot=after Esc", false);
    EXPECT_EQ(shot("after"), shot("before"));
    EXPECT_NE(shot("after").find("FIELD NUMBER - 1"), std::string::npos);
    EXPECT_EQ(station->bells(), 1u);
}

TEST_F(CameraCaptureScreen, EscFromTheCaptureLeavesTheFieldDarkAndTheGraphicUnchanged) {
    run(repeat(9, "Right") + "shot=before F10 Esc shot=after F5 Esc", true);
    EXPECT_EQ(shot("after"), shot("before"));
    // The picture too, colours and all: the sign screen's palette is back.
    EXPECT_EQ(gm::test::fileText(station->dumps() / "after.png"),
              gm::test::fileText(station->dumps() / "before.png"));
    // Lengthening counts as a change: F5 saves a 10-column graphic, every column dark, which
    // leaves the slot empty.
    EXPECT_FALSE(fs::exists(station->folder() / "pictures" / "USER101.PIX"));
}

}  // namespace
