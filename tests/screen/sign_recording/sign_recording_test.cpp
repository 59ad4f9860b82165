// A review recorded as an animated GIF: the file decodes, holds a frame for every frame the sign
// showed, loops, and its delays add up to the program time the recording lasted.

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/station.h"
#include "recording/gif_recorder.h"
#include "test_support/station_files.h"
#include "test_support/temp_folder.h"
#include "test_support/virtual_station.h"

namespace {

namespace fs = std::filesystem;

// Forwards each frame to the recorder and notes when the first came.
class Tap : public gm::platform::FrameObserver {
  public:
    explicit Tap(gm::recording::GifRecorder& r) : recorder(r) {}
    void frameShown(const gm::platform::Video& v, gm::platform::ScreenArea a,
                    gm::platform::Nanos at) override {
        if (times.empty()) area = a;
        times.push_back(at);
        recorder.frameShown(v, a, at);
    }
    gm::recording::GifRecorder& recorder;
    std::vector<gm::platform::Nanos> times;
    gm::platform::ScreenArea area;
};

struct Decoded {
    int width = 0, height = 0;
    std::vector<int> delays;  // centiseconds
    bool loops = false;
    std::vector<int> imageWidths;
};

Decoded decode(const fs::path& file) {
    Decoded d;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) {
        ADD_FAILURE() << "cannot open " << file << ": " << GifErrorString(error);
        return d;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "cannot decode " << file << ": " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return d;
    }
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        d.delays.push_back(gcb.DelayTime);
        EXPECT_EQ(gcb.DisposalMode, DISPOSE_DO_NOT) << "frame " << i;
        d.imageWidths.push_back(gif->SavedImages[i].ImageDesc.Width);
    }
    const SavedImage& first = gif->SavedImages[0];
    for (int e = 0; e + 1 < first.ExtensionBlockCount; ++e) {
        const ExtensionBlock& b = first.ExtensionBlocks[e];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0")
            d.loops = true;
    }
    DGifCloseFile(gif, &error);
    return d;
}

TEST(SignRecording, AReviewWithTwoEffectsBecomesALoopingGifTimedByProgramTime) {
    // Scroll up (8 steps of a tick) into AB, held; wipe in to CD (a step a retrace while the copied
    // columns reach the text), held; the end of the message shows the dark sign.
    gm::test::VirtualStation s("Enter F2 F2 wait=3.5 Esc");
    gm::test::giveConfiguration(s);
    fs::create_directories(s.folder() / "MESSAGE");
    s.writeFile("MESSAGE/N001.MSG", std::string("\x97"
                                                "AB"
                                                "\x85"
                                                "CD"
                                                "\x87"
                                                "\x80"));
    const fs::path file = s.folder() / "review.gif";
    std::string error;
    auto recorder = gm::recording::GifRecorder::create(file, error);
    ASSERT_TRUE(recorder) << error;
    Tap tap(*recorder);
    s.machine().setFrameObserver(&tap);
    s.run([] { gm::frame::runStation(""); });
    s.machine().setFrameObserver(nullptr);
    const gm::platform::Nanos end = s.machine().clock().now();
    ASSERT_FALSE(recorder->finish(end));

    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & 0044, 0u) << "readable by others as every output file, not 0600";

    Decoded gif = decode(file);
    EXPECT_TRUE(gif.loops);
    EXPECT_EQ(gif.width, tap.area.width);
    EXPECT_EQ(gif.height, tap.area.height);
    // Frames less than 20 ms apart are merged (browsers slow shorter ones to 100 ms), and the
    // delays still add up to the program time.
    EXPECT_LT(gif.delays.size(), tap.times.size());
    int total = 0;
    for (int d : gif.delays) {
        EXPECT_GE(d, 2);
        total += d;
    }
    auto centiseconds = [](gm::platform::Nanos t) {
        return static_cast<int>((t.count() + 5'000'000) / 10'000'000);
    };
    EXPECT_EQ(total, centiseconds(end - tap.times.front()));
    // The editor's set-up shows the empty sign twice at once: one frame. Each pass then shows 8
    // scroll steps a tick apart (5 or 6 centiseconds, the last one held a second), 7 wipe steps
    // a retrace apart (1 or 2: merged in pairs) and the dark sign at the end code. Esc comes
    // during the second pass's hold of AB: the wipe's steps then go out without waiting (one
    // frame), and the review ends.
    const std::vector<int>& d = gif.delays;
    ASSERT_GE(d.size(), 15u);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_NEAR(d[i], 5.5, 0.6) << "scroll step " << i;
    EXPECT_GE(d[8], 99) << "AB held";
    std::size_t cdHeld = 9;
    while (cdHeld < d.size() && d[cdHeld] < 90) ++cdHeld;
    ASSERT_LT(cdHeld, d.size()) << "CD held";
    EXPECT_GE(cdHeld - 9, 3u) << "the 7 wipe steps in 3 or 4 frames";
    EXPECT_LE(cdHeld - 9, 4u);
    for (std::size_t i = 9; i < cdHeld; ++i) EXPECT_NEAR(d[i], 3, 1) << "wipe steps " << i;
    // Only the first frame is whole; the others are the rectangles that changed.
    EXPECT_EQ(gif.imageWidths.front(), gif.width);
    for (std::size_t i = 1; i < gif.imageWidths.size(); ++i)
        EXPECT_LT(gif.imageWidths[i], gif.width);
}

TEST(SignRecording, AFileThatCannotBeCreatedIsAClearError) {
    std::string error;
    auto recorder = gm::recording::GifRecorder::create("/nonexistent-folder/x.gif", error);
    EXPECT_FALSE(recorder);
    EXPECT_NE(error.find("/nonexistent-folder/x.gif"), std::string::npos) << error;
}

// The program as the README records a review: --record on the command line.
TEST(SignRecording, TheRecordOptionWritesTheReviewAndRefusesAFileItCannotWrite) {
    const fs::path dir = gm::test::makeTempFolder("gm-record");
    fs::create_directories(dir / "st/MESSAGE");
    std::ofstream(dir / "st/MQ900.CFG");  // empty: every setting at its default
    std::ofstream(dir / "st/MESSAGE/DEMO.MSG", std::ios::binary) << "\x97"
                                                                    "HELLO"
                                                                    "\x85\x80";
    auto run = [&](const std::string& record) {
        std::string cmd = std::string(GM_BINARY_DIR) +
                          "/app/glowmarquee --frontend=headless --clock=virtual --station=" +
                          (dir / "st").string() +
                          " --keys='Enter F2 F2 wait=3 Esc' --record=" + record + " 2>" +
                          (dir / "err.txt").string() + " </dev/null";
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    ASSERT_EQ(run((dir / "review.gif").string()), 0);
    Decoded gif = decode(dir / "review.gif");
    EXPECT_TRUE(gif.loops);
    // The editor's two set-up pictures, then each pass: 8 scroll steps and the dark sign.
    EXPECT_GE(gif.delays.size(), 2u + 8u + 1u);
    int total = 0;
    for (int d : gif.delays) total += d;
    EXPECT_GE(total, 300) << "at least the 3 s the script waited";
    EXPECT_EQ(run((dir / "no-such-folder/review.gif").string()), 2);
    std::ifstream err(dir / "err.txt");
    std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("no-such-folder/review.gif"), std::string::npos) << text;
    gm::test::removeTempFolder(dir);
}

}  // namespace
