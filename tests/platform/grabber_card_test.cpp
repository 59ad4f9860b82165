// The frame-grabber card's port exchange, its exposure, and the camera sources behind it.

#include <gtest/gtest.h>
#include <png.h>

#include "host/camera_sources.h"
#include "platform/grabber_card.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "test_support/temp_folder.h"

using namespace gm;
using namespace gm::platform;
using gm::test::TempFolder;

namespace {

// A grey picture of one level everywhere, or none at all (a camera that went away).
class FixedSource final : public PictureSource {
  public:
    explicit FixedSource(std::optional<std::uint8_t> level) : level_(level) {}
    // Counts the call before it looks at the level, so a take that fails is counted as well; the
    // test of a card without a picture relies on that. A failure carries its reason in the second
    // field and no picture.
    PictureTaken take() override {
        ++taken;
        if (!level_) return {std::nullopt, "camera gone"};
        GreyPicture p;
        p.grey.fill(*level_);
        return {p, {}};
    }
    int taken = 0;

  private:
    std::optional<std::uint8_t> level_;
};

// `card` is null until make() has run, so a test calls make() before reset() or capture(). The
// clock is declared before the card and therefore outlives it.
struct CardTest : testing::Test {
    VirtualClock clock;
    FixedSource* source = nullptr;
    std::unique_ptr<GrabberCard> card;
    void make(std::optional<std::uint8_t> level) {
        auto s = std::make_unique<FixedSource>(level);
        // The pointer is taken before the move, since `s` is empty afterwards. The card then owns
        // the source, so `source` is good only as long as this `card` lives.
        source = s.get();
        card = std::make_unique<GrabberCard>(clock, std::move(s));
    }
    void reset() {
        card->writePort(0x318, 0xC0);
        card->writePort(0x318, 0x28);
    }
    // DBh, `exposure` of program time, 1Bh; then every byte while bit 7 says one waits.
    std::vector<std::uint8_t> capture(Nanos exposure) {
        card->writePort(0x319, 0xDB);
        // The exposure is the program time between DBh and 1Bh. Only this step makes that time
        // pass, so no test waits for real.
        clock.advanceTo(clock.now() + exposure);
        card->writePort(0x319, 0x1B);
        // The status is read afresh before each byte, because taking the last one is what clears
        // bit 7. If no image comes, the bit is clear at the first look and the result is empty.
        std::vector<std::uint8_t> bytes;
        while (card->readPort(0x318) & 0x80) bytes.push_back(card->readPort(0x319));
        return bytes;
    }
};

TEST_F(CardTest, ResetLeavesThePresentCardIdleAndEachExposureDeliversOneImage) {
    make(200);
    card->writePort(0x318, 0xC0);
    EXPECT_EQ(card->readPort(0x318), 0x00);  // held in reset
    card->writePort(0x318, 0x28);
    EXPECT_EQ(card->readPort(0x318), 0x40);
    card->writePort(0x319, 0x1B);  // no exposure open: nothing comes
    EXPECT_EQ(card->readPort(0x318), 0x40);
    auto bytes = capture(NORMAL_EXPOSURE);
    ASSERT_EQ(bytes.size(), CARD_IMAGE_BYTES);
    for (std::uint8_t b : bytes) ASSERT_EQ(b, 0xFF);  // 200 beyond the threshold
    EXPECT_EQ(card->readPort(0x318), 0x40);
    // 9Bh drops what was not read.
    card->writePort(0x319, 0xDB);
    // The clock is not moved between DBh and 1Bh, and nothing is read before 9Bh. The idle status
    // 40h must therefore come from the drop and not from a reading loop that emptied the card.
    card->writePort(0x319, 0x1B);
    card->writePort(0x319, 0x9B);
    EXPECT_EQ(card->readPort(0x318), 0x40);
    // Reports are for pictures that could not be had; exposures with a working source must leave
    // none.
    EXPECT_TRUE(card->reports().empty());
}

TEST_F(CardTest, AnAbsentCardReadsFFAndACardWithoutAPictureDeliversNothing) {
    Grabber none;
    none.write(0x318, 0xC0);
    none.write(0x318, 0x28);
    // FFh has bit 7 set, the same bit that says a byte waits. A loop like the one in capture()
    // would never end on an absent card, so presence has to be settled first.
    EXPECT_EQ(none.read(0x318), 0xFF);
    EXPECT_FALSE(none.present());

    make(std::nullopt);
    reset();
    EXPECT_EQ(card->readPort(0x318), 0x40);  // present and idle
    EXPECT_TRUE(capture(NORMAL_EXPOSURE).empty());
    EXPECT_TRUE(capture(NORMAL_EXPOSURE).empty());
    // The source is asked again at each exposure even after it has failed, so a camera that comes
    // back can be used without a new card.
    EXPECT_EQ(source->taken, 2);
    EXPECT_EQ(card->reports(), std::vector<std::string>{"camera gone"});  // each reason once
}

TEST(CardExposure, ALongerSoakLightsTheSameGreyLevels) {
    // The brightest column is 127, at 254, so the cast to a byte never wraps.
    GreyPicture ramp;  // grey = column * 2: columns 64 and up reach 128
    for (int y = 0; y < CARD_LINES; ++y)
        for (int x = 0; x < CARD_DOTS; ++x)
            ramp.grey[static_cast<std::size_t>(y * CARD_DOTS + x)] =
                static_cast<std::uint8_t>(x * 2);
    // Dots are packed eight to a byte with the leftmost in the highest bit: dot 10 is in byte 10 /
    // 8 = 1, at bit 7 - 2 = 5. One line is enough, since the ramp is the same in each.
    auto litInFirstLine = [&](Nanos exposure) {
        auto image = exposeImage(ramp, exposure);
        int lit = 0;
        for (int x = 0; x < CARD_DOTS; ++x)
            lit += (image[static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
        return lit;
    };
    EXPECT_EQ(litInFirstLine(Nanos{0}), 0);
    EXPECT_EQ(litInFirstLine(NORMAL_EXPOSURE), 64);      // 128 and brighter
    // The level needed falls as the exposure grows: 128 at the normal time, 128 / 2 = 64 at twice
    // that. Level 64 is column 32, so columns 32 to 127 light, which is 96 dots. At half the time
    // it would be 256, more than a byte can hold.
    EXPECT_EQ(litInFirstLine(NORMAL_EXPOSURE * 2), 96);  // 64 and brighter
    EXPECT_EQ(litInFirstLine(NORMAL_EXPOSURE / 2), 0);   // would need 256
    // The leftmost dot is bit 7 of the line's first byte.
    GreyPicture one;
    // Only this dot is set; the checks below rely on the rest of the picture starting dark.
    one.grey[0] = 255;
    auto image = exposeImage(one, NORMAL_EXPOSURE);
    EXPECT_EQ(image[0], 0x80);
    // A line of 128 dots takes 16 bytes, so byte 16 is the start of the second line, where nothing
    // may be lit.
    EXPECT_EQ(image[16], 0x00);
}

// `grey` holds w * h bytes, row after row without padding, which is what the row stride of 0 tells
// libpng. The assertion needs a void function and leaves only this helper: after a failed write
// the calling test still runs on.
void writePng(const std::filesystem::path& file, int w, int h,
              const std::vector<std::uint8_t>& grey) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_GRAY;
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, grey.data(), 0, nullptr))
        << image.message;
}

TEST(CameraSources, APngOfAnySizeIsScaledToTheCardAndAFolderGoesRoundInNameOrder) {
    TempFolder dir;
    // 256 x 32: the left half black, the right half white.
    std::vector<std::uint8_t> halves(256 * 32);
    // The vector starts at zero, which is black, so only the white half has to be filled in.
    for (int y = 0; y < 32; ++y)
        for (int x = 128; x < 256; ++x) halves[static_cast<std::size_t>(y * 256 + x)] = 255;
    writePng(dir / "half.png", 256, 32, halves);
    PictureTaken t = readPngPicture(dir / "half.png");
    ASSERT_TRUE(t.picture) << t.error;
    // 256 columns shrink to 128, so the first white column, 128, lands on 64 and column 63 is
    // still black. The 32 rows are stretched, which is why row 63 exists.
    EXPECT_EQ(t.picture->at(63, 0), 0);
    EXPECT_EQ(t.picture->at(64, 63), 255);

    dir.write("broken.png", "no PNG");
    PictureTaken bad = readPngPicture(dir / "broken.png");
    EXPECT_FALSE(bad.picture);
    EXPECT_NE(bad.error.find("broken.png"), std::string::npos);

    std::filesystem::create_directories(dir / "shots");
    // b.png is made before a.png, so an order of creation would give 200 first and fail.
    writePng(dir / "shots" / "b.png", 4, 4, std::vector<std::uint8_t>(16, 200));
    writePng(dir / "shots" / "a.png", 4, 4, std::vector<std::uint8_t>(16, 10));
    dir.write("shots/notes.txt", "skipped");
    CameraOpen folder = openCamera("shots", dir.path());
    ASSERT_TRUE(folder.source) << folder.error;
    std::vector<int> levels;
    // Two pictures and three takes: a.png, b.png, then a.png again. Had the text file been
    // counted, the third take would not return to 10.
    for (int i = 0; i < 3; ++i) levels.push_back(folder.source->take().picture->at(0, 0));
    EXPECT_EQ(levels, (std::vector<int>{10, 200, 10}));

    // "none" gives neither a source nor an error, so a null source alone does not mean failure;
    // the error text tells the two apart.
    EXPECT_FALSE(openCamera("none", dir.path()).source);
    EXPECT_TRUE(openCamera("none", dir.path()).error.empty());
    // A PNG not there yet is the capture's notice, not the start's.
    CameraOpen missing = openCamera("missing.png", dir.path());
    ASSERT_TRUE(missing.source) << missing.error;
    PictureTaken none = missing.source->take();
    EXPECT_FALSE(none.picture);
    EXPECT_NE(none.error.find((dir / "missing.png").string()), std::string::npos) << none.error;
    // Without a .png ending a missing path is refused on opening, unlike the missing PNG above,
    // which fails only when a picture is taken.
    EXPECT_NE(openCamera("missing-folder", dir.path()).error.find("no such picture"),
              std::string::npos);
    CameraOpen device = openCamera("/dev/video-gm-missing", dir.path());
    EXPECT_FALSE(device.source);
    EXPECT_EQ(device.error, "camera /dev/video-gm-missing: no such camera device");
}

// A new machine is made for each test, so clock and tick count start from zero. It is declared
// after the folder and so is destroyed before its start directory goes.
struct MachineMaskTest : testing::Test {
    TempFolder dir;
    std::unique_ptr<Machine> m;
    void SetUp() override {
        MachineSetup s;
        s.clock = std::make_unique<VirtualClock>();
        s.startDirectory = dir.path();
        m = std::make_unique<Machine>(std::move(s));
    }
};

// The tick handler is a plain function and can hold no state of its own, so the count is global
// and the test must set it to zero first.
int gMaskTicks = 0;
void countMaskTick() {
    ++gMaskTicks;
}

TEST_F(MachineMaskTest, MaskedTimerStopsTheTicksAndCountdownLoopsCostProgramTime) {
    gMaskTicks = 0;
    m->setTickHandler(countMaskTick);
    // One count costs 1000 ns, so a million make a second. The timer runs at about 18.2 ticks a
    // second, which gives 18 whole ones.
    m->countdownLoop(1'000'000);  // one second
    EXPECT_EQ(m->clock().now(), Nanos{1'000'000'000});
    EXPECT_EQ(gMaskTicks, 18);
    EXPECT_EQ(m->ticks(), 18u);

    // Bit 0 of the mask is the timer and bit 1 the keyboard, so 03h holds back both.
    m->out(0x21, 0x03);
    EXPECT_EQ(m->in(0x21), 0x03);
    m->countdownLoop(2'000'000);
    EXPECT_EQ(gMaskTicks, 18);
    // About 36 ticks fell due in the two masked seconds, but the controller remembers a single
    // request per line. Opening the mask delivers that one at once, inside this call; the others
    // are lost.
    m->out(0x21, 0x00);
    EXPECT_EQ(gMaskTicks, 19);  // the one request the controller kept
    EXPECT_EQ(m->ticks(), 19u);
    m->countdownLoop(1'000'000);  // the clock goes on where the schedule stands
    // By the schedule 54 ticks are due by second 3 and 72 by second 4, so this second brings 18
    // new ones and no make-up for those lost.
    EXPECT_EQ(gMaskTicks, 19 + 18);
}

TEST_F(MachineMaskTest, KeysWaitWhileTheKeyboardIsMasked) {
    // 02h masks the keyboard alone. The keys pushed meanwhile are kept, and come out in the order
    // they were pushed once the mask opens.
    m->out(0x21, 0x02);
    m->keyboard().push({0x1C0D, 0});
    m->keyboard().push({0x2D78, 0});
    EXPECT_FALSE(m->keyAvailable());
    m->out(0x21, 0x00);
    ASSERT_TRUE(m->keyAvailable());
    EXPECT_EQ(m->waitKey().code, 0x1C0D);
    EXPECT_EQ(m->waitKey().code, 0x2D78);
}

}  // namespace
