// Where the sign lies: geometry from the configuration, the frame, the length bar, the mark of a
// sign longer than the preview, and the screen set-up.

#include <gtest/gtest.h>

#include <string>

#include "simulator/sign_screen.h"
#include "simulator_fixture.h"

namespace gm::simulator::test {
namespace {

using SignFrame = SimulatorTest;

struct FrameCase {
    const char* name;
    int length, lines;
    char mode;
    // expected
    int origin, leftByte, rightByte, dotRows, closingRow, copyRows;
};

TEST_F(SignFrame, GeometryAndFrameFollowLengthLinesAndMode) {
    const FrameCase cases[] = {
        {"1-line matrix", 80, 1, 'M', 20, 19, 60, 7, 10, 15},
        {"2-line normal", 80, 2, 'N', 20, 19, 60, 15, 18, 23},
        {"2-line matrix", 80, 2, 'M', 20, 19, 60, 16, 19, 24},
        {"3-line normal", 96, 3, 'N', 16, 15, 64, 23, 26, 31},
        {"3-line matrix", 128, 3, 'M', 8, 7, 72, 24, 27, 32},
        {"length 128", 128, 1, 'N', 8, 7, 72, 7, 10, 15},
        {"length 56", 56, 2, 'N', 26, 25, 54, 15, 18, 23},
        {"length 16", 16, 1, 'N', 36, 35, 44, 7, 10, 15},
        // Values only a damaged configuration file holds.
        {"4 lines held to 3", 80, 4, 'N', 20, 19, 60, 23, 26, 31},
        {"0 lines held to 1", 80, 0, 'M', 20, 19, 60, 7, 10, 15},
        {"length 50 rounded to 48", 50, 1, 'N', 28, 27, 52, 7, 10, 15},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.length, c.lines, c.mode);
        simSign.frameBuffer.fill(0xFF);  // drawSignFrame must clear rows 0-27 itself
        drawSignFrame(preview);
        const SignGeometry& g = simSign.geometry;
        EXPECT_EQ(g.origin, c.origin);
        EXPECT_EQ(g.dotRows, c.dotRows);
        EXPECT_EQ(g.copyRows, c.copyRows);
        EXPECT_EQ(g.lengthBarRow, c.dotRows + 5);
        EXPECT_FALSE(g.longerThanShown);

        for (int row = 0; row < 28; ++row) {
            for (int b = 0; b < FRAME_ROW_BYTES; ++b) {
                std::uint8_t want = 0;
                if (row == 0 || row == c.closingRow) {
                    if (b == c.leftByte)
                        want = 0x2A;
                    else if (b == c.rightByte)
                        want = 0xA8;
                    else if (b > c.leftByte && b < c.rightByte)
                        want = 0xAA;
                } else if (row < c.closingRow && (b == c.leftByte || b == c.rightByte)) {
                    want = 0x28;
                }
                ASSERT_EQ(frameByte(row, b), want) << "row " << row << " byte " << b;
            }
        }
        // Rows 28-31 are not the frame's.
        EXPECT_EQ(frameByte(28, 0), 0xFF);
    }
}

TEST_F(SignFrame, OneLineMatrixShowsTheEighthDotRowOnTheLastInnerRow) {
    for (char mode : {'M', 'N'}) {
        SCOPED_TRACE(std::string("mode ") + mode);
        configure(80, 1, mode);
        initSignScreen(preview);
        drawSignFrame(preview);
        simSign.lines[0].fill(0x80);  // only the eighth dot of every column
        renderAllLines(preview, LineSource::LINE_BUFFERS);
        const int lastInnerRow = simSign.geometry.dotRows + 2;
        ASSERT_EQ(lastInnerRow, 9);
        for (int b = 20; b < 60; ++b) {
            EXPECT_EQ(frameByte(lastInnerRow, b), mode == 'M' ? 0xFF : 0x00) << "byte " << b;
            for (int row = 2; row < lastInnerRow; ++row) ASSERT_EQ(frameByte(row, b), 0) << row;
        }
        EXPECT_EQ(frameByte(lastInnerRow + 1, 20), 0xAA);  // the closing line follows
    }
}

TEST_F(SignFrame, TwoLineNormalSignLeavesOneDarkRowBetweenItsLines) {
    configure(80, 2, 'N');
    initSignScreen(preview);
    drawSignFrame(preview);
    simSign.lines[0].fill(0xFF);
    simSign.lines[1].fill(0xFF);
    renderAllLines(preview, LineSource::LINE_BUFFERS);
    for (int row = 1; row <= 17; ++row) {
        bool lit = (row >= 2 && row <= 8) || (row >= 10 && row <= 16);
        EXPECT_EQ(frameByte(row, 20), lit ? 0xFF : 0x00) << "row " << row;
        EXPECT_EQ(frameByte(row, 59), lit ? 0xFF : 0x00) << "row " << row;
        EXPECT_EQ(frameByte(row, 60), 0x28) << "row " << row;
    }
}

TEST_F(SignFrame, LongerSignShowsItsFirst128ColumnsWithAMark) {
    configure(992, 2, 'M');
    initSignScreen(preview);
    drawSignFrame(preview);
    const SignGeometry& g = simSign.geometry;
    EXPECT_EQ(g.configuredLength, 992);
    EXPECT_EQ(g.length, 128);
    EXPECT_EQ(g.origin, 8);
    EXPECT_TRUE(g.longerThanShown);
    // Top and closing lines as for 128 columns; the left side whole, the right side broken.
    for (int row : {0, 19}) {
        EXPECT_EQ(frameByte(row, 7), 0x2A);
        EXPECT_EQ(frameByte(row, 40), 0xAA);
        EXPECT_EQ(frameByte(row, 72), 0xA8);
    }
    for (int row = 1; row <= 18; ++row) {
        EXPECT_EQ(frameByte(row, 7), 0x28) << row;
        EXPECT_EQ(frameByte(row, 72), row % 2 ? 0x28 : 0x00) << row;
    }
    // Two red triangles pointing right, centred on the inner rows 1-18.
    const std::uint8_t arrow[] = {0x80, 0xA0, 0xA8, 0xAA, 0xA8, 0xA0, 0x80};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(frameByte(6 + i, 74), arrow[i]) << "row " << 6 + i;
        EXPECT_EQ(frameByte(6 + i, 75), arrow[i]) << "row " << 6 + i;
    }
    EXPECT_EQ(frameByte(5, 74), 0);
    EXPECT_EQ(frameByte(13, 74), 0);

    // The same 128 columns without the mark when the sign is exactly that long.
    configure(128, 2, 'M');
    drawSignFrame(preview);
    for (int row = 1; row <= 18; ++row) EXPECT_EQ(frameByte(row, 72), 0x28) << row;
    for (int row = 0; row < 28; ++row)
        for (int b = 73; b < FRAME_ROW_BYTES; ++b)
            ASSERT_EQ(frameByte(row, b), 0) << row << " " << b;
}

TEST_F(SignFrame, LengthBarLightsTheFilledColumnsAndDarkensTheRest) {
    configure(80, 2, 'N');  // bar on row 20 from byte 20
    initSignScreen(preview);
    drawSignFrame(preview);
    const int row = 20;
    ASSERT_EQ(simSign.geometry.lengthBarRow, row);

    drawLengthBar(preview, 80, 30);
    drawLengthBar(preview, 80, 3);  // shrinking darkens what the longer bar lit
    EXPECT_EQ(frameByte(row, 20), 0x55);
    EXPECT_EQ(frameByte(row, 21), 0x50);
    for (int b = 22; b < 60; ++b) EXPECT_EQ(frameByte(row, b), 0) << b;

    // Lit columns are ORed in over what the row holds.
    simSign.frameBuffer[static_cast<std::size_t>(row * FRAME_ROW_BYTES + 22)] = 0x0A;
    drawLengthBar(preview, 80, 6);
    EXPECT_EQ(frameByte(row, 22), 0x5F);

    clearLengthBar(preview);
    for (int b = 0; b < FRAME_ROW_BYTES; ++b) EXPECT_EQ(frameByte(row, b), 0) << b;

    // Lengths beyond the sign stay inside it.
    drawLengthBar(preview, 300, 300);
    for (int b = 0; b < FRAME_ROW_BYTES; ++b)
        EXPECT_EQ(frameByte(row, b), b >= 20 && b < 60 ? 0x55 : 0x00) << b;
}

TEST_F(SignFrame, InitSignScreenSetsGraphicsModeWithPaletteZero) {
    configure(128, 3, 'M');
    bios::setVideoMode(3);
    bios::writeCharAttr('X', 0x1F, 80 * 25);
    initSignScreen(preview);
    EXPECT_EQ(video().mode(), 4);
    EXPECT_EQ(video().colourSelect() & 0x3F, 0x00);  // palette 0, black, normal intensity
    for (std::uint8_t byte : video().ram()) ASSERT_EQ(byte, 0);
    EXPECT_EQ(simSign.geometry.origin, 8);
}

}  // namespace
}  // namespace gm::simulator::test
