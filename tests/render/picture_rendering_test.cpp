// Pictures through the line buffers: built-in pictures and user graphics, undefined numbers,
// tall graphics switching to wide, travel mode, and a line filling up in a picture.

#include <gtest/gtest.h>

#include "render_fixture.h"
#include "simulator/size_modes.h"

namespace gm::simulator::test {
namespace {

using PictureRendering = RenderTest;

// Picture 101 is user slot 0, so 101 is a valid number whose slot holds nothing, while 102 is the
// one stored here.
TEST_F(PictureRendering, UndefinedPictureNumbersDrawNothing) {
    storeUserGraphic(1, 7, 1, 3, 2, {0x7F, 0x41, 0x7F});  // slot 1 defined, slot 0 empty
    for (int number : {0, 250, 101, 201, 999}) {
        SCOPED_TRACE(number);
        setDigits(number);
        drawPicture(preview);
        EXPECT_EQ(litColumns(1), 0);
        EXPECT_EQ(simSign.cursor.column, 0);
        // The slots end as the number 0, not the character '0', even when nothing was drawn.
        // Digits therefore have to be set again before every drawPicture, as each round of this
        // loop does.
        EXPECT_EQ(renderer.pictureDigits, (std::array<std::uint8_t, 3>{0, 0, 0}));
    }
    EXPECT_EQ(bells(), 0u);
    // Drawing the stored slot shows that the numbers above were skipped for being undefined and
    // not because the store was unreadable. Its three columns get one blank, like a character.
    setDigits(102);
    drawPicture(preview);
    EXPECT_EQ(lineColumns(1, 0, 4), (Columns{0x7F, 0x41, 0x7F, 0}));
}

TEST_F(PictureRendering, BuiltInPictureIsPlacedLikeAGlyphWithOneBlank) {
    setDigits(1);
    drawPicture(preview);
    const Columns car = frameColumns(1, 0);
    const int w = static_cast<int>(car.size());
    EXPECT_EQ(lineColumns(1, 0, w), car);
    EXPECT_EQ(simSign.cursor.column, w + 1);
    EXPECT_EQ(simSign.lines[0][static_cast<std::size_t>(w)], 0);
    EXPECT_FALSE(renderer.animation.present);

    // In wide size each column goes twice and two blanks follow.
    SetUp();
    startSign(80, 2, 'N');
    selectWideMode(preview);
    setDigits(1);
    drawPicture(preview);
    EXPECT_EQ(simSign.cursor.column, 2 * w + 2);
    EXPECT_GT(litColumns(2), 0);
}

TEST_F(PictureRendering, DigitSlotsCountTheirLowFourBits) {
    // ":" is 3Ah: its low four bits are 10, so "0:0" reads 0*100 + 10*10 + 0 = 100.
    renderer.pictureDigits = {'0', ':', '0'};
    drawPicture(preview);
    const Columns storm = frameColumns(100, 0);
    EXPECT_EQ(lineColumns(1, 0, static_cast<int>(storm.size())), storm);
}

TEST_F(PictureRendering, TallUserGraphicSwitchesToWideAndBack) {
    struct Case {
        const char* name;
        int lines, startLine, upperLine;
    };
    const Case cases[] = {
        {"2-line sign from line 1", 2, 1, 1},
        {"3-line sign from line 2", 3, 2, 2},
    };
    // Bytes run down each column before moving to the next: 01 80, FF 00, 81 18. The upper line
    // thus gets the first byte of each pair, 01 FF 81, and the lower line the second, 80 00 18.
    const Columns stream = {0x01, 0x80, 0xFF, 0x00, 0x81, 0x18};  // 3 columns, 2 bytes each
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        startSign(80, c.lines, 'M');
        moveToLine(preview, c.startLine);
        storeUserGraphic(4, 16, 1, 3, 2, stream);
        setDigits(105);
        drawPicture(preview);
        EXPECT_EQ(lineColumns(c.upperLine, 0, 4), (Columns{0x01, 0xFF, 0x81, 0}));
        EXPECT_EQ(lineColumns(c.upperLine + 1, 0, 4), (Columns{0x80, 0x00, 0x18, 0}));
        // The switch to wide lasts for this one picture. Size, flag and cursor line must be back
        // afterwards, or text following the graphic would come out tall or on the wrong line.
        EXPECT_EQ(simSign.sizeMode, SizeMode::NORMAL);
        EXPECT_FALSE(renderer.tallPicture);
        EXPECT_EQ(simSign.cursor.line, c.startLine);
        EXPECT_EQ(simSign.cursor.column, 4);  // tall pictures are never widened: one blank
        // The picture and its blank use four columns, and the count holds the columns before the
        // last one: 3, on both lines it covers.
        EXPECT_EQ(simSign.tallCount[static_cast<std::size_t>(c.upperLine - 1)], 3);
        EXPECT_EQ(simSign.tallCount[static_cast<std::size_t>(c.upperLine)], 3);
    }
}

TEST_F(PictureRendering, TwentyFourHighUserGraphicFillsAllThreeLines) {
    startSign(64, 3, 'M');
    // Three bytes make one column here, one for each 8-row line from top to bottom: 11 22 33 is
    // the first column and 44 55 66 the second.
    storeUserGraphic(9, 24, 1, 2, 2, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    setDigits(110);
    drawPicture(preview);
    EXPECT_EQ(lineColumns(1, 0, 2), (Columns{0x11, 0x44}));
    EXPECT_EQ(lineColumns(2, 0, 2), (Columns{0x22, 0x55}));
    EXPECT_EQ(lineColumns(3, 0, 2), (Columns{0x33, 0x66}));
    for (std::uint16_t count : simSign.tallCount) EXPECT_NE(count, 0);
}

TEST_F(PictureRendering, UserGraphicDataIsReadAcrossBlocks) {
    // 2 fields of 100 columns, 7 high: 200 bytes over two RAMDISK blocks.
    Columns stream(200);
    // Values run from 1 to 127, so no column is blank and bit 7 stays clear for a 7-high picture.
    // Neighbouring columns differ, and field 2 starts with 101 where field 1 starts with 1, so a
    // slip in the offset or at the block border shows up.
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<std::uint8_t>(i % 127 + 1);
    storeUserGraphic(0, 7, 2, 100, 3, stream);
    // 100 columns need a sign longer than the fixture's 80, or the line would fill up inside the
    // picture.
    startSign(128, 1, 'N');
    setDigits(101);
    drawPicture(preview);
    EXPECT_EQ(lineColumns(1, 0, 100), Columns(stream.begin(), stream.begin() + 100));
    ASSERT_TRUE(renderer.animation.present);
    // One of the two fields is already on the line, which leaves one to show.
    EXPECT_EQ(renderer.animation.framesToShow, 1);
    stepAnimation(preview);  // frame 1 again, from the animation's own copy
    EXPECT_EQ(lineColumns(1, 0, 100), Columns(stream.begin(), stream.begin() + 100));
}

TEST_F(PictureRendering, AnAnimatedPictureTravelsInWithItsFirstFrameOnly) {
    renderer.travelSpeed = 1;
    const data::PictureView pinwheel = data::pictureView(40);
    ASSERT_EQ(pinwheel.frames, 24);
    setDigits(40);
    drawPicture(preview);
    Columns want = frameColumns(40, 0);
    // Pictures travel in with the same two blank columns as characters do.
    want.push_back(0);
    want.push_back(0);
    EXPECT_EQ(lineColumns(1, 80 - static_cast<int>(want.size()), static_cast<int>(want.size())),
              want);
    // Nothing is kept to play later, although the picture has 24 frames.
    EXPECT_FALSE(renderer.animation.present);
    EXPECT_EQ(simSign.shadowLines, simSign.lines);
}

TEST_F(PictureRendering, ALineFillingUpInAPictureSkipsTheRestWithTheBell) {
    const Columns bell = frameColumns(19, 0);  // the firecracker: 12 frames of 20 columns
    ASSERT_EQ(bell.size(), 20u);
    for (bool beep : {true, false}) {
        SCOPED_TRACE(beep ? "beeping" : "silent");
        SetUp();
        renderer.beep = beep;
        // Eight columns are left for a 20-column frame, so each frame is cut after its eighth
        // column. The animation still has to skip the other 12 in its data, or frame 2 would begin
        // in the middle of frame 1.
        simSign.cursor.column = 72;
        simSign.cursor.remaining = 8;
        setDigits(19);
        drawPicture(preview);
        EXPECT_EQ(lineColumns(1, 72, 8), Columns(bell.begin(), bell.begin() + 8));
        EXPECT_EQ(simSign.cursor.remaining, 0);
        EXPECT_EQ(bells(), 1u);  // a built-in picture cut off always rings
        ASSERT_TRUE(renderer.animation.present);
        EXPECT_EQ(renderer.animation.startColumn, 72);

        // The next frame starts at its own first column and stays within the line.
        editorMode = EditorMode::REVIEW;
        playAnimation(preview);
        const Columns last = frameColumns(19, 11);
        EXPECT_EQ(lineColumns(1, 72, 8), Columns(last.begin(), last.begin() + 8));
    }

    // A user graphic cut off follows the beep flag.
    for (bool beep : {true, false}) {
        SCOPED_TRACE(beep ? "user graphic, beeping" : "user graphic, silent");
        SetUp();
        renderer.beep = beep;
        // Ten lit columns meet room for four. Unlike the built-in picture above, which rings even
        // when silent, this cut rings only with the flag on.
        storeUserGraphic(0, 7, 1, 10, 2, Columns(10, 0x3C));
        simSign.cursor.column = 76;
        simSign.cursor.remaining = 4;
        setDigits(101);
        drawPicture(preview);
        EXPECT_EQ(lineColumns(1, 76, 4), Columns(4, 0x3C));
        EXPECT_EQ(bells(), beep ? 1u : 0u);
    }
}

}  // namespace
}  // namespace gm::simulator::test
