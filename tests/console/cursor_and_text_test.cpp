// Cursor control, span recolouring, the status line and the hexadecimal corner.

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/program_state.h"
#include "platform/screen_image.h"
#include "test_support/virtual_station.h"

namespace gm::console {
namespace {

using test::VirtualStation;

// The console state is global and outlives a station, so each test starts by resetting it.
class CursorAndText : public ::testing::Test {
  protected:
    void SetUp() override { resetProgramState(); }
};

TEST_F(CursorAndText, HideAndShowWorkOnTheStartLine) {
    VirtualStation s;
    bios::CursorShape hidden, shown;
    s.run([&] {
        setTextMode();
        bios::setCursorShape({0x06, 0x07});
        hideCursor();
        hidden = bios::cursorShape();
        showCursor();
        shown = bios::cursorShape();
    });
    EXPECT_EQ(hidden.start, 0x1E);
    EXPECT_EQ(hidden.end, 0x07);
    EXPECT_EQ(shown.start, 0x06);
    EXPECT_TRUE(platform::cursorVisible(s.video()));
}

struct MoveCase {
    const char* name;
    std::uint8_t mode;
    bios::CursorPos from;
    bool right;
    bios::CursorPos to;
};

// The wrap column follows the video mode: a left move from column 0 lands on column 79 in mode 3
// but on column 39 in mode 4. At the two outer corners of the screen the cursor stays put and
// nothing scrolls.
TEST_F(CursorAndText, CursorMovesWrapBetweenRows) {
    const MoveCase cases[] = {
        {"right inside a row", 3, {3, 10}, true, {3, 11}},
        {"right from column 79", 3, {3, 79}, true, {4, 0}},
        {"left from column 0", 3, {4, 0}, false, {3, 79}},
        {"left inside a row", 3, {4, 5}, false, {4, 4}},
        {"left in a 40-column mode", 4, {4, 0}, false, {3, 39}},
        {"right in a 40-column mode", 4, {4, 39}, true, {5, 0}},
        {"right from the last cell stays", 3, {24, 79}, true, {24, 79}},
        {"left from the first cell stays", 3, {0, 0}, false, {0, 0}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualStation s;
        bios::CursorPos at;
        s.run([&] {
            bios::setVideoMode(c.mode);
            setCursor(c.from.row, c.from.column);
            c.right ? cursorRight() : cursorLeft();
            at = bios::cursorPosition();
        });
        EXPECT_EQ(at, c.to);
        // The program's own copy of the position must follow the hardware cursor, also when the
        // move is refused at a corner.
        EXPECT_EQ(console.cursorPosition, c.to);
    }
}

// Four cells from column 78 of row 6 are (6,78), (6,79), (7,0) and (7,1). The cells just outside,
// (6,77) and (7,2), must keep 07h, which catches a span that is one cell too long or starts too
// early.
TEST_F(CursorAndText, RecolourSpanKeepsCharactersWrapsAndReturnsTheCursor) {
    VirtualStation s;
    s.run([] {
        setTextMode();
        setCursor(6, 78);
        printText("ABCD");
        recolourSpan({6, 78}, 4, 0x20);
    });
    EXPECT_EQ(s.row(6).substr(78), "AB");
    EXPECT_EQ(s.row(7).substr(0, 3), "CD ");
    EXPECT_EQ(s.attribute(6, 77), 0x07);
    EXPECT_EQ(s.attribute(6, 78), 0x20);
    EXPECT_EQ(s.attribute(6, 79), 0x20);
    EXPECT_EQ(s.attribute(7, 0), 0x20);
    EXPECT_EQ(s.attribute(7, 1), 0x20);
    EXPECT_EQ(s.attribute(7, 2), 0x07);
    // The cursor returns to the start of the span, not to its end, and is left hidden.
    EXPECT_EQ(s.video().cursorPosition(0), (bios::CursorPos{6, 78}));
    EXPECT_FALSE(platform::cursorVisible(s.video()));
    // The colour and length arguments stay in the console state after the call.
    EXPECT_EQ(console.highlightAttribute, 0x20);
    EXPECT_EQ(console.spanLength, 4);
}

TEST_F(CursorAndText, ClearStatusLineBlanksRow21InItsColours) {
    VirtualStation s;
    s.run([] {
        setTextMode();
        bios::setCursorPosition(21, 0);
        // The BIOS call fills all 80 cells from column 0 without moving the cursor.
        bios::writeCharAttr('#', 0x0C, 80);
        clearStatusLine();
    });
    // Only 79 cells are blanked, so the # in column 79 stays and the cursor ends on it. The blanks
    // keep the 0Ch that was there before.
    EXPECT_EQ(s.row(21), std::string(79, ' ') + "#");
    EXPECT_EQ(s.attribute(21, 0), 0x0C);
    EXPECT_EQ(s.video().cursorPosition(0), (bios::CursorPos{21, 79}));
}

// The value always takes four digits, with leading zeros and capital letters: 5 gives 0005. The
// starting cursor at (10,10) shows that the routine moves to the corner itself.
TEST_F(CursorAndText, HexWordGoesToTheTopLeftCorner) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0x0005, "0005"}, {0xBEEF, "BEEF"}, {0x0000, "0000"}, {0xFFFF, "FFFF"}, {0x1A2c, "1A2C"}};
    for (auto [value, text] : cases) {
        VirtualStation s;
        s.run([v = value] {
            setTextMode();
            setCursor(10, 10);
            printHexWordAtTopLeft(v);
        });
        // The fifth cell must still be blank, so a fifth digit or a suffix would fail here.
        EXPECT_EQ(s.row(0).substr(0, 5), std::string(text) + " ");
    }
}

}  // namespace
}  // namespace gm::console
