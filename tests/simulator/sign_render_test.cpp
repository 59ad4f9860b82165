// Line buffers rendered into the FrameBuffer and copied to both scan-line banks.

#include <gtest/gtest.h>

#include <array>

#include "simulator/sign_screen.h"
#include "simulator_fixture.h"

namespace gm::simulator::test {
namespace {

// Adds a sign with its frame already drawn in the FrameBuffer, and a way to read either scan-line
// bank of video memory.
class SignRender : public SimulatorTest {
  protected:
    // The length must be configured first, because the place of the text depends on it: column 0
    // falls in byte 20 for 80 columns and in byte 8 for 128.
    void setUpSign(int length, int lines, char mode) {
        configure(length, lines, mode);
        initSignScreen(preview);
        drawSignFrame(preview);
    }
    // Even scan lines start at 0 and odd ones at 0x2000, with 80 bytes to a line. Row 10, byte 20
    // is therefore at 820 in the even bank and at 0x2000 + 820 in the odd one.
    std::uint8_t bankByte(bool oddBank, int row, int byte) {
        return video().peek((oddBank ? 0x2000u : 0u) + static_cast<std::size_t>(row * 80 + byte));
    }
};

// A dot is two pixels of two bits, so a byte holds two columns with the left one in the high four
// bits. In row 0, column 0 is lit and column 1 dark, which gives 0xF0; columns 2 and 3 are both
// lit and give 0xFF.
TEST_F(SignRender, FourColumnsMakeOneWordLowByteFirstInBothBanks) {
    setUpSign(80, 2, 'M');  // X0 = 20
    // Columns 0-3 on line 2: row 0 lit in columns 0, 2, 3; row 1 in 1 and 3; row 7 in 0 and 2.
    simSign.lines[1][0] = 0x81;
    simSign.lines[1][1] = 0x02;
    simSign.lines[1][2] = 0x81;
    // Bits 0, 1 and 3 are set, so row 3 is lit in column 3 alone and reads 0x00, 0x0F.
    simSign.lines[1][3] = 0x0B;
    renderLine(preview, 2, LineSource::LINE_BUFFERS);
    showFrameNow(preview);
    const int top = 10;  // line 2 starts on FrameBuffer row 10
    for (bool odd : {false, true}) {
        SCOPED_TRACE(odd ? "odd bank" : "even bank");
        EXPECT_EQ(bankByte(odd, top + 0, 20), 0xF0);  // columns 0 | 1
        EXPECT_EQ(bankByte(odd, top + 0, 21), 0xFF);  // columns 2 | 3
        EXPECT_EQ(bankByte(odd, top + 1, 20), 0x0F);
        EXPECT_EQ(bankByte(odd, top + 1, 21), 0x0F);
        EXPECT_EQ(bankByte(odd, top + 3, 20), 0x00);
        EXPECT_EQ(bankByte(odd, top + 3, 21), 0x0F);
        EXPECT_EQ(bankByte(odd, top + 7, 20), 0xF0);
        EXPECT_EQ(bankByte(odd, top + 7, 21), 0xF0);
        EXPECT_EQ(bankByte(odd, top + 2, 20), 0x00);
        EXPECT_EQ(bankByte(odd, top + 0, 22), 0x00);
        EXPECT_EQ(bankByte(odd, 0, 19), 0x2A);  // the frame came along
    }
}

TEST_F(SignRender, EveryDotIsTwoBrownPixelsOnTwoScanLines) {
    setUpSign(128, 3, 'M');  // X0 = 8: pixel 32 is column 0
    const std::array<std::uint8_t, 8> pattern = {0x01, 0x02, 0x81, 0x7F, 0x00, 0xFF, 0x40, 0x10};
    for (int n = 0; n < 3; ++n)
        for (int x = 0; x < 128; ++x)
            simSign.lines[static_cast<std::size_t>(n)][static_cast<std::size_t>(x)] =
                pattern[static_cast<std::size_t>((x + n) % 8)];
    renderAllLines(preview, LineSource::LINE_BUFFERS);
    showFrameNow(preview);
    for (int n = 0; n < 3; ++n) {
        for (int r = 0; r < 8; ++r) {
            int frameRow = 2 + 8 * n + r;
            for (int x = 0; x < 128; ++x) {
                bool lit = pattern[static_cast<std::size_t>((x + n) % 8)] & (1 << r);
                for (int dy : {0, 1})
                    for (int dx : {0, 1})
                        ASSERT_EQ(video().pixel(32 + 2 * x + dx, 2 * frameRow + dy), lit ? 3 : 0)
                            << "line " << n + 1 << " row " << r << " column " << x;
            }
        }
    }
}

TEST_F(SignRender, ColumnsAtOrBeyondTheLengthAreNeverShown) {
    setUpSign(80, 1, 'M');
    // Fills the whole buffer, also past column 79, so there is something that could spill over the
    // right side.
    simSign.lines[0].fill(0xFF);
    renderAllLines(preview, LineSource::LINE_BUFFERS);
    for (int row = 2; row <= 9; ++row) {
        // 80 columns take 40 bytes from byte 20 on, so byte 59 holds the last two, columns 78 and
        // 79.
        EXPECT_EQ(frameByte(row, 59), 0xFF) << row;
        EXPECT_EQ(frameByte(row, 60), 0x28) << row;  // the right side
        for (int b = 61; b < FRAME_ROW_BYTES; ++b)
            ASSERT_EQ(frameByte(row, b), 0) << row << " " << b;
    }
}

TEST_F(SignRender, RenderAllLinesDrawsTheChosenSetOverTheConfiguredLines) {
    setUpSign(80, 2, 'N');
    simSign.lines[0].fill(0x01);
    simSign.lines[1].fill(0x01);
    simSign.lines[2].fill(0x01);
    simSign.shadowLines[0].fill(0x02);
    simSign.shadowLines[1].fill(0x02);
    simSign.cursor.line = 2;

    // 0x02 lights the second row of a line and 0x01 the first, so the lit row tells which set was
    // drawn: rows 3 and 11 for the shadow lines, rows 2 and 10 for the line buffers.
    renderAllLines(preview, LineSource::SHADOW_LINES);
    EXPECT_EQ(frameByte(2, 30), 0x00);
    EXPECT_EQ(frameByte(3, 30), 0xFF);
    EXPECT_EQ(frameByte(11, 30), 0xFF);
    renderAllLines(preview, LineSource::LINE_BUFFERS);
    EXPECT_EQ(frameByte(2, 30), 0xFF);
    // Lit by the shadow lines a moment ago and dark now: rendering replaces the old dots instead
    // of adding to them.
    EXPECT_EQ(frameByte(3, 30), 0x00);
    EXPECT_EQ(frameByte(10, 30), 0xFF);
    EXPECT_EQ(simSign.cursor.line, 2);

    // Line 3 of a 2-line sign would lie on the closing line: it is not drawn.
    renderLine(preview, 3, LineSource::LINE_BUFFERS);
    EXPECT_EQ(frameByte(18, 30), 0xAA);
    EXPECT_EQ(frameByte(19, 30), 0x00);
}

TEST_F(SignRender, ShowFrameNowCopiesTheCopyLengthAtTheStartOfARetrace) {
    setUpSign(80, 1, 'N');  // copy length 15 rows
    // Video memory and the FrameBuffer get different fills, so each byte shows whether it was
    // copied.
    for (std::size_t i = 0; i < platform::kVideoRamSize; ++i) video().poke(i, 0x33);
    simSign.frameBuffer.fill(0x11);
    bios::tickCount();  // a moment outside the retrace at the start of the second frame
    machine->clock().advanceTo(platform::kFramePeriod + platform::Nanos{5'000'000});
    showFrameNow(preview);
    EXPECT_EQ(now(), 2 * platform::kFramePeriod);  // waited for the next retrace to begin
    for (bool odd : {false, true}) {
        EXPECT_EQ(bankByte(odd, 0, 0), 0x11);
        // Rows 0 to 14 make up the 15 copied ones, so row 14, byte 79 is the last byte to change
        // in each bank and row 15, byte 0 the first that must not.
        EXPECT_EQ(bankByte(odd, 14, 79), 0x11);
        EXPECT_EQ(bankByte(odd, 15, 0), 0x33);
    }
}

}  // namespace
}  // namespace gm::simulator::test
