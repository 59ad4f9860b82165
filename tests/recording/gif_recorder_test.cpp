// The GIF recorder on hand-made frames: what each frame writes (whole, changed rectangle, one
// pixel), the delays from program time, holds longer than a GIF frame can carry, the colours.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/video.h"
#include "recording/gif_recorder.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using gm::platform::Nanos;

struct Image {
    int left, top, width, height, delay;
};

std::vector<Image> images(const fs::path& file, std::vector<GifColorType>* colours = nullptr) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    EXPECT_TRUE(gif) << GifErrorString(error);
    if (!gif) return {};
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    std::vector<Image> out;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
        out.push_back({d.Left, d.Top, d.Width, d.Height, gcb.DelayTime});
    }
    if (colours && gif->SColorMap)
        colours->assign(gif->SColorMap->Colors,
                        gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    DGifCloseFile(gif, &error);
    return out;
}

Nanos ms(std::int64_t v) {
    return Nanos{v * 1'000'000};
}

TEST(GifRecorder, FramesArePatchesOverTheOnesBeforeAndDelaysComeFromProgramTime) {
    fs::path folder = gm::test::makeTempFolder("gm-gif");
    fs::path file = folder / "r.gif";
    std::string error;
    auto rec = gm::recording::GifRecorder::create(file, error);
    ASSERT_TRUE(rec) << error;
    gm::platform::Video video;
    video.setMode(4);
    const gm::platform::ScreenArea area{40, 0, 100, 30};
    video.setPixel(40, 0, 2);
    rec->frameShown(video, area, ms(1000));
    rec->frameShown(video, area, ms(1016));  // unchanged
    video.setPixel(60, 10, 3);
    video.setPixel(62, 12, 3);
    rec->frameShown(video, area, ms(1071));         // a 3x3 rectangle changed
    ASSERT_FALSE(rec->finish(ms(1071 + 700'000)));  // held for over 11 minutes

    std::vector<GifColorType> colours;
    std::vector<Image> got = images(file, &colours);
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0].width, 100);
    EXPECT_EQ(got[0].height, 30);
    EXPECT_EQ(got[0].delay, 2);  // 1.6 centiseconds rounded
    EXPECT_EQ(got[1].width * got[1].height, 1) << "an unchanged frame is one pixel";
    EXPECT_EQ(got[1].delay, 5);  // 1.016 s to 1.071 s: 10.7 - 1.6 rounds to 7 - 2
    EXPECT_EQ(got[2].left, 20);
    EXPECT_EQ(got[2].top, 10);
    EXPECT_EQ(got[2].width, 3);
    EXPECT_EQ(got[2].height, 3);
    // The hold of 70,000 centiseconds goes on in one-pixel frames of at most 65,535.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2].delay, 65535);
    EXPECT_EQ(got[3].width * got[3].height, 1);
    int total = 0;
    for (const Image& i : got) total += i.delay;
    EXPECT_EQ(total, (1071 + 700'000 - 1000 + 5) / 10);
    // CGA palette 0 as the screen shows it: black, green, red, brown.
    ASSERT_EQ(colours.size(), 4u);
    EXPECT_EQ(colours[0].Red + colours[0].Green + colours[0].Blue, 0);
    EXPECT_GT(colours[2].Red, colours[2].Green);
    EXPECT_GT(colours[1].Green, colours[1].Red);
    gm::test::removeTempFolder(folder);
}

// A recorder into a fresh folder, over a mode-4 screen.
struct GifMerging : testing::Test {
    gm::test::TempFolder folder{"gm-gif"};
    gm::platform::Video video;
    std::unique_ptr<gm::recording::GifRecorder> rec;
    void SetUp() override {
        std::string error;
        rec = gm::recording::GifRecorder::create(folder / "r.gif", error);
        ASSERT_TRUE(rec) << error;
        video.setMode(4);
    }
};

TEST_F(GifMerging, FramesCloserThanTwentyMillisecondsAreMergedAndTheTotalStaysExact) {
    const gm::platform::ScreenArea area{0, 0, 64, 8};
    // A travel at speed 4 as the station shows it: a frame at every retrace, some at one instant,
    // for 3 s; then a hold of 65,536 centiseconds, which a GIF frame cannot carry at once.
    std::int64_t at = 0;
    for (int i = 0; at < 3000'000; ++i) {
        video.setPixel(i % 64, 0, static_cast<std::uint8_t>(1 + i % 3));
        rec->frameShown(video, area, Nanos{at * 1000});
        at += i % 3 == 0 ? 0 : 16'683;  // microseconds
    }
    const std::int64_t lastMicros = at - 16'683;
    const std::int64_t endMicros = lastMicros + 655'360'000;
    ASSERT_FALSE(rec->finish(Nanos{endMicros * 1000}));
    std::vector<Image> got = images(folder / "r.gif");
    ASSERT_GT(got.size(), 2u);
    int total = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_GE(got[i].delay, 2) << "frame " << i << " of " << got.size();
        total += got[i].delay;
    }
    EXPECT_EQ(total, (endMicros + 5000) / 10'000);
    EXPECT_LT(got.size(), 200u) << "about one frame in two merged";
}

TEST_F(GifMerging, AMergedFrameShowsTheLastPictureOfItsRun) {
    const gm::platform::ScreenArea area{0, 0, 4, 1};
    for (std::uint8_t colour : {1, 2, 3}) {  // at 0, 5 and 10 ms: one run
        video.setPixel(0, 0, colour);
        rec->frameShown(video, area, ms(5 * (colour - 1)));
    }
    video.setPixel(0, 0, 0);
    rec->frameShown(video, area, ms(100));
    video.setPixel(0, 0, 1);
    rec->frameShown(video, area, ms(200));  // too short at the end: merged into the one before
    ASSERT_FALSE(rec->finish(ms(205)));
    int errorCode = 0;
    GifFileType* gif = DGifOpenFileName((folder / "r.gif").c_str(), &errorCode);
    ASSERT_TRUE(gif);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 2);
    EXPECT_EQ(gif->SavedImages[0].RasterBits[0], 3) << "the run's last picture";
    GraphicsControlBlock first{}, last{};
    DGifSavedExtensionToGCB(gif, 0, &first);
    DGifSavedExtensionToGCB(gif, 1, &last);
    EXPECT_EQ(first.DelayTime, 10);
    EXPECT_EQ(last.DelayTime, 11) << "100 ms to 205 ms";
    const GifImageDesc& d = gif->SavedImages[1].ImageDesc;
    ASSERT_EQ(d.Left + d.Top, 0);
    EXPECT_EQ(gif->SavedImages[1].RasterBits[0], 1)
        << "the end shows the picture of the merged last frame";
    DGifCloseFile(gif, &errorCode);
}

TEST(GifRecorder, ARecordingWithoutFramesIsStillAPicture) {
    fs::path folder = gm::test::makeTempFolder("gm-gif");
    std::string error;
    auto rec = gm::recording::GifRecorder::create(folder / "empty.gif", error);
    ASSERT_TRUE(rec);
    ASSERT_FALSE(rec->finish(ms(5000)));
    EXPECT_EQ(images(folder / "empty.gif").size(), 1u);
    gm::test::removeTempFolder(folder);
}

}  // namespace
