// The screen painter: colours, kept characters, wrapping, display blanking and the cursor.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/console.h"
#include "console/program_state.h"
#include "platform/screen_image.h"
#include "test_support/virtual_station.h"

namespace gm::console {
namespace {

using test::VirtualStation;

// One test sets diagnosticMode, a global that would change how the others paint if it were not
// reset.
class ScreenPainter : public ::testing::Test {
  protected:
    void SetUp() override { resetProgramState(); }
};

// A record gives row, column, foreground, background and text. Only the low three bits of the
// background are used: 9 becomes 1, and with foreground 15 the attribute is 1Fh; 14 becomes 6, and
// with foreground 0 it is 60h. Keeping bit 7 clear means the result never depends on whether that
// bit blinks or brightens.
TEST_F(ScreenPainter, RecordsGiveTheirColoursAndKeepBit7Clear) {
    static constexpr std::array<ScreenRecord, 3> kList = {{
        {0, 0, 11, 0, "CYAN"},
        {1, 10, 15, 9, "BLUE"},   // background 9 shows as 1
        {2, 70, 0, 14, "BROWN"},  // background 14 shows as 6
    }};
    VirtualStation s;
    // No mode is set beforehand, since the painter does that itself.
    s.run([] { paintScreen(kList); });
    EXPECT_EQ(s.row(0).substr(0, 5), "CYAN ");
    EXPECT_EQ(s.attribute(0, 0), 0x0B);
    EXPECT_EQ(s.attribute(0, 4), 0x07);  // cleared by the mode set
    EXPECT_EQ(s.row(1).substr(10, 4), "BLUE");
    EXPECT_EQ(s.attribute(1, 10), 0x1F);
    EXPECT_EQ(s.row(2).substr(70, 5), "BROWN");
    EXPECT_EQ(s.attribute(2, 74), 0x60);
}

// Records are painted in order, so a later one can recolour part of an earlier one. The text
// starts in column 8 and HELP lies 29 characters into it, which gives column 37 and a length of 4.
TEST_F(ScreenPainter, NulTextRecoloursAndKeepsTheCharacters) {
    static constexpr std::array<ScreenRecord, 2> kList = {{
        {5, 8, 15, 0, "Selection to activate system HELP screen."},
        {5, 37, 10, 0, keepCharacters(4)},
    }};
    VirtualStation s;
    s.run([] { paintScreen(kList); });
    EXPECT_EQ(s.row(5).substr(8, 41), "Selection to activate system HELP screen.");
    // The text has 41 characters, so it covers columns 8 to 48.
    for (int c = 8; c < 49; ++c) {
        bool word = c >= 37 && c < 41;
        EXPECT_EQ(s.attribute(5, c), word ? 0x0A : 0x0F) << "column " << c;
    }
}

// 159 characters from (23,0) fill the 80 cells of row 23 and 79 of row 24. The last cell of the
// screen stays unwritten and keeps the 07h of the cleared screen.
TEST_F(ScreenPainter, LongTextWrapsToTheNextRow) {
    static const std::string kText(159, 'x');
    static const std::array<ScreenRecord, 1> kList = {{{23, 0, 14, 0, kText}}};
    VirtualStation s;
    s.run([] { paintScreen(kList); });
    EXPECT_EQ(s.row(23), std::string(80, 'x'));
    EXPECT_EQ(s.row(24), std::string(79, 'x') + " ");
    EXPECT_EQ(s.attribute(24, 78), 0x0E);
    EXPECT_EQ(s.attribute(24, 79), 0x07);
}

// The record after the marker is valid, so only the marker can keep it off the screen.
TEST_F(ScreenPainter, EndMarkerEndsTheList) {
    static constexpr std::array<ScreenRecord, 3> kList = {{
        {0, 0, 7, 0, "SHOWN"},
        {kEndOfList, 0, 0, 0, ""},
        {1, 0, 7, 0, "NOT SHOWN"},
    }};
    VirtualStation s;
    s.run([] { paintScreen(kList); });
    EXPECT_EQ(s.row(0).substr(0, 5), "SHOWN");
    EXPECT_EQ(s.row(1), std::string(80, ' '));
}

// The display is switched off by hand first, so that the port can be read before paintScreen turns
// it on again. In the mode control register bit 01h selects 80 columns and bit 08h enables the
// picture: 01h is dark, 09h is visible.
TEST_F(ScreenPainter, BlanksTheDisplayWhilePaintingAndHidesTheCursorAfter) {
    static constexpr std::array<ScreenRecord, 1> kList = {{{0, 0, 7, 0, "X"}}};
    VirtualStation s;
    // FFh is neither of the expected values, so a run that never reads the port fails.
    std::uint8_t whilePainting = 0xFF;
    s.run([&] {
        setTextMode();
        displayOffForPainting();
        whilePainting = pc::in(0x3D8);
        paintScreen(kList);
    });
    EXPECT_EQ(whilePainting, 0x01);            // text mode, display off
    EXPECT_EQ(s.video().modeControl(), 0x09);  // on, blinking off
    EXPECT_FALSE(platform::cursorVisible(s.video()));
}

// The same steps as the test before, with the flag set after the fixture's reset. Now
// displayOffForPainting must leave bit 08h on, and the cursor stays visible after painting.
TEST_F(ScreenPainter, DiagnosticModePaintsWithTheDisplayOnAndTheCursorVisible) {
    static constexpr std::array<ScreenRecord, 1> kList = {{{0, 0, 7, 0, "X"}}};
    diagnosticMode = kFlagSet;
    VirtualStation s;
    std::uint8_t whilePainting = 0;
    s.run([&] {
        setTextMode();
        displayOffForPainting();
        whilePainting = pc::in(0x3D8);
        paintScreen(kList);
    });
    EXPECT_EQ(whilePainting, 0x09);
    EXPECT_TRUE(platform::cursorVisible(s.video()));
}

// The blank record colours ten cells of row 21 with 0Ch, and the letters printed over it must show
// that colour. The text also ends at the $, which is neither printed nor followed by the rest.
TEST_F(ScreenPainter, TextPrintedAfterwardsTakesThePaintedColours) {
    static constexpr std::array<ScreenRecord, 1> kList = {{{21, 0, 12, 0, "          "}}};
    VirtualStation s;
    s.run([] {
        paintScreen(kList);
        setCursor(21, 2);
        printText("OK$ignored");
    });
    EXPECT_EQ(s.row(21).substr(0, 10), "  OK      ");
    EXPECT_EQ(s.attribute(21, 2), 0x0C);
    EXPECT_EQ(s.attribute(21, 3), 0x0C);
}

}  // namespace
}  // namespace gm::console
