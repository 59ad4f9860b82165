// The interpreter stepping a record as the editor does: what each byte string leaves in the line
// buffers, with nothing waiting and no key read.

#include <gtest/gtest.h>

#include "interpreter_fixture.h"
#include "platform/pc.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_timing.h"

namespace gm::message::test {
namespace {

using namespace simulator;
using simulator::test::holdTimer;
using simulator::test::simSign;
using simulator::test::stepTimer;
using StepMode = InterpreterTest;

// The first argument is copied before the second is appended, so neither changes and calls can
// nest, as the bold digits case below does.
Columns concat(const Columns& a, const Columns& b) {
    Columns all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

// Characters as they travel in: glyph and two blank columns each.
Columns travelled(const std::string& s) {
    // Two blanks follow each glyph here where panelText adds one, so the two helpers give
    // different widths for the same text and can't be swapped.
    Columns out;
    for (char c : s) {
        auto cols = data::glyphColumns(static_cast<std::uint8_t>(c));
        out.insert(out.end(), cols.begin(), cols.end());
        out.push_back(0);
        out.push_back(0);
    }
    return out;
}

// The record is stepped on a sign of `lines` lines. `want` still holds all three line buffers, so
// a line the sign does not have is expected dark.
struct StepCase {
    const char* name;
    int lines;
    std::vector<std::uint8_t> record;
    LineSet want;
    int cursorLine;
};

// Each case is a whole record stepped from a reset sign. Where no 0Dh, effect or end code closes
// the panel, as in the line select and bold digits cases, the text is expected at column 0, not
// yet centred.
TEST_F(StepMode, ByteStringsLeaveTheirPanelsInTheLineBuffers) {
    const Columns a = panelText("A");
    const Columns ab = panelText("AB");
    const Columns cd = panelText("CD");
    const Columns travel = travelled("AB ");  // the 0Dh travels in as a space (2 columns)
    const Columns picture1 = concat(frameColumns(1, 0), {0});
    // The same rounding as centredAt, with the blank after the picture counted in its width. Nine
    // columns would start at (80 - 9 + 1) / 2 = 36, which leaves 36 dark columns on the left and
    // 35 on the right.
    const int pictureAt = (80 - static_cast<int>(picture1.size()) + 1) / 2;
    // In the non-digit case 'A' is 41h, whose low four bits are 1, so the reference draws picture
    // 1 just as '1' does.
    const std::vector<StepCase> cases = {
        {"panel A, centred",
         1,
         bytes({0x97, 'A', 0x0D, 0x80}),
         {lineWith(a, centredAt("A", 80)), {}, {}},
         1},
        {"erase all starts the line again: the panel after it centres as its own",
         1,
         bytes({0x97, 'N', 'E', 'W', 'T', 'E', 'X', 'T', 0x8E, 'A', 0x0D, 0x80}),
         {lineWith(a, centredAt("A", 80)), {}, {}},
         1},
        {"second 0Dh only ends the panel again",
         1,
         bytes({0x97, 'A', 0x0D, 0x0D, 0x80}),
         {lineWith(a, centredAt("A", 80)), {}, {}},
         1},
        {"two lines shown together, each centred",
         2,
         bytes({0x97, 'A', 'B', 0x92, 'C', 'D', 0x0D}),
         {lineWith(ab, centredAt("AB", 80)), lineWith(cd, centredAt("CD", 80)), {}},
         2},
        {"line select of the current line does nothing",
         1,
         bytes({0x97, 'A', 'B', 0x91}),
         {lineWith(ab, 0), {}, {}},
         1},
        {"94h and 99h are skipped",
         1,
         bytes({0x97, 'A', 0x94, 0x99, 0x0D}),
         {lineWith(a, centredAt("A", 80)), {}, {}},
         1},
        {"an effect while editing shows the centred panel",
         1,
         bytes({0x97, 'A', 'B', 0x85}),
         {lineWith(ab, centredAt("AB", 80)), {}, {}},
         1},
        {"a non-digit in a reference counts its low four bits",
         1,
         bytes({0x97, '[', 'A', ']', 0x0D}),
         {lineWith(picture1, pictureAt), {}, {}},
         1},
        {"0Dh inside an open reference draws the picture",
         1,
         bytes({0x97, '[', '1', 0x0D}),
         {lineWith(picture1, pictureAt), {}, {}},
         1},
        {"bold digits, N tilde and number sign",
         1,
         bytes({0x97, 0xA7, 0xB1, 0xAD}),
         {lineWith(concat(concat(panelText("\x17"), panelText("\x01")), panelText("\x03")), 0),
          {},
          {}},
         1},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once for the whole test, so it is called again here; otherwise a case
        // would start from what the one before it left behind.
        SetUp();
        startSign(80, c.lines, 'N');
        editorMode = EditorMode::EDIT;
        stepAll(c.record);
        // Comparing the descriptions instead of the buffers makes a failure print its lit columns.
        EXPECT_EQ(describe(simSign.lines[0]), describe(c.want[0]));
        EXPECT_EQ(describe(simSign.lines[1]), describe(c.want[1]));
        EXPECT_EQ(describe(simSign.lines[2]), describe(c.want[2]));
        EXPECT_EQ(simSign.cursor.line, c.cursorLine);
    }

    // Outside panel mode the text is not centred: it has come in from the right and ends flush
    // with column 79. The trailing space that stands for 0Dh is part of that width.
    SetUp();
    editorMode = EditorMode::EDIT;
    stepAll(bytes({0x82, 'A', 'B', 0x0D}));
    EXPECT_EQ(describe(simSign.lines[0]),
              describe(lineWith(travel, 80 - static_cast<int>(travel.size()))));
    EXPECT_EQ(simSign.stepDelayRetraces, 2);
    // The mode code is still in force after the text and the 0Dh that followed it.
    EXPECT_EQ(playMode(interpreter), 0x82);
}

// The record mixes panel ends, a picture reference, effects and a change to travel mode and back,
// and is stepped in both editing modes.
TEST_F(StepMode, NeverWaitsAndNeverReadsAKey) {
    for (EditorMode mode : {EditorMode::CREATE, EditorMode::EDIT}) {
        SetUp();
        editorMode = mode;
        // A running hold and a waiting key are set up first, so a wait would show as a moved clock
        // and a key read as a missing key.
        holdTimer = 18;
        stepTimer = 5;
        pressKey(0x1E61);
        auto before = now();
        stepAll(bytes({0x97, 'A', 0x0D, 0x0D, '[', '1', '9', ']', 0x85, 0x8C, 0x8C, 0x82, 'B', 0x0D,
                       0x97, 'C', 0x0D, 0x80}));
        EXPECT_EQ(now(), before);
        EXPECT_EQ(bios::peekKey(), std::optional<std::uint16_t>(0x1E61));
        // Neither started again by the panel ends nor counted down.
        EXPECT_EQ(holdTimer, 18);
    }
}

TEST_F(StepMode, SkippedBytesRunNoTailButEveryOtherByteIsRemembered) {
    editorMode = EditorMode::EDIT;
    // 'A' is the marker: it stays in previousCode through both loops below, so each check builds
    // on the bytes stepped before it.
    stepAll(bytes({0x97, 'A'}));
    for (int skipped : {0x94, 0x99}) {
        interpretByte(interpreter, static_cast<std::uint8_t>(skipped));
        EXPECT_EQ(interpreter.state.previousCode, 'A');
    }
    // "]", "}" and "," are not remembered either; B0h is.
    for (int b : {']', '}', ','}) {
        interpretByte(interpreter, static_cast<std::uint8_t>(b));
        EXPECT_EQ(interpreter.state.previousCode, 'A');
    }
    interpretByte(interpreter, 0xB0);
    EXPECT_EQ(interpreter.state.previousCode, 0xB0);
    // B0h leaves the panel open, and only the 0Dh after it sets the flag.
    EXPECT_EQ(interpreter.state.panelClosed, kFlagClear);
    interpretByte(interpreter, 0x0D);
    EXPECT_EQ(interpreter.state.panelClosed, kFlagSet);
    EXPECT_EQ(interpreter.state.previousCode, 0x0D);
}

TEST_F(StepMode, WideOnLineTwoOfAThreeLineSignUsesLinesTwoAndThreeAndReturns) {
    startSign(80, 3, 'N');
    editorMode = EditorMode::EDIT;
    stepAll(bytes({0x97, 0x92, 0x96}));
    EXPECT_EQ(simSign.cursor.line, 2);
    EXPECT_EQ(simSign.sizeMode, SizeMode::WIDE);
    interpretByte(interpreter, 'A');
    EXPECT_EQ(litColumns(1), 0);
    EXPECT_EQ(litColumns(2), 12);
    EXPECT_EQ(litColumns(3), 12);
    // A second 96h ends wide mode, and the cursor is back on the upper line of the pair.
    interpretByte(interpreter, 0x96);
    EXPECT_EQ(simSign.sizeMode, SizeMode::NORMAL);
    EXPECT_EQ(simSign.cursor.line, 2);

    // From line 1 the pair is lines 1 and 2.
    SetUp();
    startSign(80, 3, 'N');
    editorMode = EditorMode::EDIT;
    stepAll(bytes({0x97, 0x96, 'A'}));
    EXPECT_EQ(litColumns(1), 12);
    EXPECT_EQ(litColumns(2), 12);
    EXPECT_EQ(litColumns(3), 0);
}

TEST_F(StepMode, TimeFieldOnATwelveHourDial) {
    struct Case {
        int hour, minute;
        std::string digits;  // the bold digits and colon, as character codes
    };
    // A digit d is the code 10h + d, so 0:05 becomes 11h 12h ':' 10h 15h, read as 12:05. The hour
    // has no leading zero, but the minutes keep theirs.
    const Case cases[] = {
        {0, 5, "\x11\x12:\x10\x15"},
        {9, 30, "\x19:\x13\x10"},
    };
    for (const Case& c : cases) {
        // The codes are control characters, so the trace gives their count instead: 5 for the
        // first case, 4 for the second.
        SCOPED_TRACE(c.digits.size());
        SetUp();
        editorMode = EditorMode::EDIT;
        // The time is set after SetUp and before the record is stepped, as the 9Ah field shows the
        // clock's time.
        ASSERT_TRUE(dos::setTime(c.hour, c.minute, 0));
        stepAll(bytes({0x97, 0x9A, 0x0D}));
        EXPECT_EQ(describe(simSign.lines[0]),
                  describe(lineWith(panelText(c.digits), centredAt(c.digits, 80))));
    }
}

}  // namespace
}  // namespace gm::message::test
