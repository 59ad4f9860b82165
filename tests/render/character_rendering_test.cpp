// Characters through the line buffers: panel and travel placement, centring, wide and slim
// splitting, the unique set, the matrix row rules, the overflow bell and the fields.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pc.h"
#include "render_fixture.h"
#include "simulator/sign_lines.h"
#include "simulator/size_modes.h"

namespace gm::simulator::test {
namespace {

using CharacterRendering = RenderTest;

Columns concat(std::initializer_list<Columns> parts) {
    Columns all;
    for (const Columns& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Each character takes its glyph columns and one blank, so A and B, at six columns each, use 2 *
// (6 + 1) = 14 of the 80 columns and leave 66.
TEST_F(CharacterRendering, PanelTextUsesGlyphAndBlankColumnsAndIsCentred) {
    putSignCharacter(preview, 'A');
    putSignCharacter(preview, 'B');
    EXPECT_EQ(simSign.cursor.column, 14);
    EXPECT_EQ(simSign.cursor.remaining, 66);
    const Columns text = concat({glyph('A'), {0}, glyph('B'), {0}});
    EXPECT_EQ(lineColumns(1, 0, 14), text);
    // The text above is compared with columns read from the glyph table, so this literal pins down
    // what the table itself holds. Bit 0 is the top row: 0x7E leaves the top row of the first
    // column dark, 0x7F lights all seven rows.
    EXPECT_EQ(glyph('A'), (Columns{0x7E, 0x7F, 0x09, 0x09, 0x7F, 0x7E}));

    finishLine(preview);
    // 66 free columns and the trailing blank, halved: 33 on the left.
    EXPECT_EQ(lineColumns(1, 0, 33), Columns(33, 0));
    EXPECT_EQ(lineColumns(1, 33, 14), text);
    // Counting over the whole line shows that centring moved the text and left no second copy: six
    // lit columns for A and six for B.
    EXPECT_EQ(litColumns(1), 12);
    EXPECT_EQ(simSign.cursor.column, 0);
    EXPECT_EQ(simSign.cursor.remaining, 80);
    EXPECT_FALSE(renderer.lineWritten[0]);
    EXPECT_EQ(renderer.writtenLines, 0x01);  // the effects still see the line as written
}

// Each character pushes the line left by its six columns and two blanks, 16 steps for the pair.
// What stood in column 16 therefore ends in column 0, and the 0x55 from column 0 has left the
// sign.
TEST_F(CharacterRendering, TravellingCharactersEnterAtTheRightTwoBlankColumnsApart) {
    renderer.travelSpeed = 2;
    simSign.lines[0][0] = 0x55;  // content already on the sign moves out on the left
    simSign.lines[0][16] = 0x22;
    putSignCharacter(preview, 'A');
    putSignCharacter(preview, 'B');
    EXPECT_EQ(lineColumns(1, 64, 16), concat({glyph('A'), {0, 0}, glyph('B'), {0, 0}}));
    EXPECT_EQ(simSign.lines[0][0], 0x22);
    // Six lit columns each for A and B, plus the 0x22 that is still on the sign.
    EXPECT_EQ(litColumns(1), 13);
    // Nothing is composed in travel mode: the cursor stays and every step is saved.
    EXPECT_EQ(simSign.cursor.remaining, 80);
    EXPECT_EQ(simSign.shadowLines, simSign.lines);
    EXPECT_EQ(renderer.writtenLines, 0);
}

// The 7 glyph rows doubled into 14 rows, on 7-row lines split 7 + 7, on 8-row lines 8 + 8 with
// a blank first and last row.
std::pair<std::uint8_t, std::uint8_t> doubledHalves(std::uint8_t g, bool matrix) {
    unsigned rows = 0;  // bit r: row r of the double-height column
    int first = matrix ? 1 : 0;
    // Rows r and r + 1 of an even r both read glyph row r / 2. For 0x7E the doubled column is
    // 0x3FFC: split at 7 it gives 0x7C above and 0x7F below. On matrix lines it first moves down
    // one row to 0x7FF8, and split at 8 it gives 0xF8 and 0x7F.
    for (int r = 0; r < 14; ++r)
        if (g >> (r / 2) & 1) rows |= 1u << (r + first);
    int split = matrix ? 8 : 7;
    unsigned mask = (1u << split) - 1;
    return {static_cast<std::uint8_t>(rows & mask),
            static_cast<std::uint8_t>(rows >> split & mask)};
}

TEST_F(CharacterRendering, WideAndSlimDoubleEveryGlyphRowOverTwoLines) {
    struct Case {
        const char* name;
        char mode;
        SizeMode size;
        int columnsPerGlyphColumn, blanks;
    };
    // For the six columns of A, wide size uses 6 * 2 + 2 = 14 columns and slim size 6 + 1 = 7. The
    // line mode has no part in the width; it only decides how the 14 rows are split.
    const Case cases[] = {
        {"wide normal", 'N', SizeMode::WIDE, 2, 2},
        {"wide matrix", 'M', SizeMode::WIDE, 2, 2},
        {"slim normal", 'N', SizeMode::SLIM, 1, 1},
        {"slim matrix", 'M', SizeMode::SLIM, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture ran SetUp once before the test body; calling it again in the loop keeps the
        // text, counts and flags of one case out of the next.
        SetUp();
        startSign(80, 2, c.mode);
        if (c.size == SizeMode::WIDE)
            selectWideMode(preview);
        else
            selectSlimMode(preview);
        putSignCharacter(preview, 'A');
        const Columns a = glyph('A');
        const int used = static_cast<int>(a.size()) * c.columnsPerGlyphColumn + c.blanks;
        EXPECT_EQ(simSign.cursor.column, used);
        Columns upper, lower;
        for (std::uint8_t g : a) {
            for (int i = 0; i < c.columnsPerGlyphColumn; ++i) {
                upper.push_back(doubledHalves(g, c.mode == 'M').first);
                lower.push_back(doubledHalves(g, c.mode == 'M').second);
            }
        }
        for (int i = 0; i < c.blanks; ++i) {
            upper.push_back(0);
            lower.push_back(0);
        }
        EXPECT_EQ(lineColumns(1, 0, used), upper);
        EXPECT_EQ(lineColumns(2, 0, used), lower);
        // This holds because every column of A has light in both halves. Even 0x09 does: its row 3
        // becomes rows 6 and 7, which fall on either side of the split at 7, and one row lower on
        // either side of the split at 8.
        EXPECT_EQ(litColumns(1) + litColumns(2), 2 * (used - c.blanks));
        EXPECT_EQ(simSign.tallCount[0], used - 1);  // columns used before the last one
        EXPECT_EQ(simSign.tallCount[1], used - 1);
        EXPECT_EQ(renderer.writtenLines, 0x03);
        if (c.mode == 'M') {
            EXPECT_EQ(upper[0] & 0x01, 0);  // blank first row
            EXPECT_EQ(lower[0] & 0x80, 0);  // blank last row
        }

        // Centring moves both halves and the tall extent together.
        finishLine(preview);
        // Only one trailing blank counts as free space, even in wide size where two were placed.
        // Wide: (80 - 14 + 1) / 2 = 33, slim: (80 - 7 + 1) / 2 = 37. The tall count grows by the
        // same shift, so in wide size it goes from 13 to 46.
        int shift = (80 - used + 1) / 2;
        EXPECT_EQ(lineColumns(1, shift, used), upper);
        EXPECT_EQ(lineColumns(2, shift, used), lower);
        EXPECT_EQ(simSign.tallCount[1], used - 1 + shift);
    }
}

// The unique bank turns 'A' (0x41) into glyph 0xC1, 80h higher. Its eight columns bring their own
// frame, so two characters fill exactly 16 columns with no blank added between or after them.
TEST_F(CharacterRendering, UniqueCharactersHaveNoTrailingBlankAndTouch) {
    renderer.bank = UNIQUE_BANK;
    putSignCharacter(preview, 'A');
    putSignCharacter(preview, 'A');
    const Columns boxedA = glyph(0xC1);
    EXPECT_EQ(boxedA, (Columns{0x7F, 0x43, 0x41, 0x75, 0x75, 0x41, 0x43, 0x7F}));
    EXPECT_EQ(lineColumns(1, 0, 16), concat({boxedA, boxedA}));
    EXPECT_EQ(simSign.cursor.column, 16);
}

TEST_F(CharacterRendering, MatrixRowsFollowLinesPlacementAndSizeSwitch) {
    struct Case {
        const char* name;
        int lines, line;
        char mode;
        bool travel, sizeSwitch, rotated;
    };
    const Case cases[] = {
        {"1-line matrix panel", 1, 1, 'M', false, false, false},
        {"1-line matrix panel after a size switch", 1, 1, 'M', false, true, true},
        {"1-line matrix travel", 1, 1, 'M', true, false, true},
        {"1-line normal travel", 1, 1, 'N', true, false, false},
        {"2-line matrix, line 1", 2, 1, 'M', false, false, false},
        {"2-line matrix, line 2", 2, 2, 'M', false, false, true},
        {"2-line normal, line 2", 2, 2, 'N', false, false, false},
        {"3-line matrix, line 3", 3, 3, 'M', false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        startSign(80, c.lines, c.mode);
        moveToLine(preview, c.line);
        renderer.travelSpeed = c.travel ? 4 : 0;
        renderer.sizeSwitch = c.sizeSwitch;
        putColumn(preview, 0x41);  // rows 0 and 6
        // A panel column lands at the cursor, here column 0, while a travelling one enters at the
        // last of the 80 columns.
        int x = c.travel ? 79 : 0;
        EXPECT_EQ(simSign.lines[static_cast<std::size_t>(c.line - 1)][static_cast<std::size_t>(x)],
                  c.rotated ? 0x82 : 0x41);
    }
}

TEST_F(CharacterRendering, OverflowStopsAtTheLineEndWithTheBell) {
    struct Case {
        const char* name;
        bool beep;
        int room;
        std::size_t bellsWanted;
    };
    // The beep flag matters only when the line was full beforehand: with no room left the bell
    // follows the flag, but an A cut off after three columns rings once either way. With room for
    // six the whole glyph fits, and losing just its blank is silent.
    const Case cases[] = {
        {"cut off", true, 3, 1},
        {"cut off while silent", false, 3, 1},
        {"fits exactly, blank dropped", true, 6, 0},
        {"line already full", true, 0, 1},
        {"line already full while silent", false, 0, 0},
    };
    const Columns a = glyph('A');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        renderer.beep = c.beep;
        // Column and remaining have to be set as a pair: on a panel line they add up to the sign
        // length, and the placing code relies on the remaining count to know when to stop.
        simSign.cursor.column = 80 - c.room;
        simSign.cursor.remaining = c.room;
        putSignCharacter(preview, 'A');
        EXPECT_EQ(simSign.cursor.remaining, 0);
        EXPECT_EQ(simSign.cursor.column, 80);
        EXPECT_EQ(bells(), c.bellsWanted);
        EXPECT_EQ(lineColumns(1, 80 - c.room, c.room), Columns(a.begin(), a.begin() + c.room));
    }
}

TEST_F(CharacterRendering, AUniqueCharacterCutOffRingsWhateverTheBeepFlag) {
    struct Case {
        const char* name;
        std::uint8_t code;  // placed with the unique bank
        int room;
    };
    // The quiet exception needs a cut-off part of two columns or more that starts with a blank
    // one; no glyph of the unique set has a blank column with another after it.
    const Case cases[] = {
        {"boxed A, first unplaced column lit", 'A', 3},
        {"unique space, one column unplaced", ' ', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        renderer.bank = UNIQUE_BANK;
        // With the flag off, the bell expected below can come only from the cut itself.
        renderer.beep = false;
        simSign.cursor.column = 80 - c.room;
        simSign.cursor.remaining = c.room;
        putSignCharacter(preview, c.code);
        EXPECT_EQ(simSign.cursor.remaining, 0);
        EXPECT_EQ(bells(), 1u);
    }
}

TEST_F(CharacterRendering, TimeFieldShowsBoldDigitsOnATwelveHourDial) {
    struct Case {
        int hour, minute;
        Columns codes;
    };
    // Codes 0x10 to 0x19 are the bold digits and 0x3A is the colon. Hour 0 shows as 12 and hour 13
    // as 1, without a leading zero; the minute always has two digits, so 13:07 becomes 0x11, 0x3A,
    // 0x10, 0x17.
    const Case cases[] = {
        {0, 5, {0x11, 0x12, 0x3A, 0x10, 0x15}},  {9, 30, {0x19, 0x3A, 0x13, 0x10}},
        {13, 7, {0x11, 0x3A, 0x10, 0x17}},       {23, 59, {0x11, 0x11, 0x3A, 0x15, 0x19}},
        {12, 0, {0x11, 0x12, 0x3A, 0x10, 0x10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        SetUp();
        renderer.bank = UNIQUE_BANK;  // fields always use the standard set
        ASSERT_TRUE(dos::setTime(c.hour, c.minute, 0));
        putTimeField(preview);
        Columns want;
        for (std::uint8_t code : c.codes) want = concat({want, glyph(code), {0}});
        EXPECT_EQ(lineColumns(1, 0, static_cast<int>(want.size())), want);
        EXPECT_EQ(simSign.cursor.column, static_cast<int>(want.size()));
        // The field switches the set only for itself, so text after it continues in the bank
        // chosen before.
        EXPECT_EQ(renderer.bank, UNIQUE_BANK);
    }
}

TEST_F(CharacterRendering, TemperatureFieldShowsXDegreeAndScale) {
    for (bool celsius : {false, true}) {
        SetUp();
        renderer.bank = UNIQUE_BANK;
        putTemperatureField(preview, celsius);
        Columns want = concat({glyph('X'), {0}, glyph(0x7C), {0}, glyph(celsius ? 'C' : 'F'), {0}});
        EXPECT_EQ(lineColumns(1, 0, static_cast<int>(want.size())), want);
        // The degree sign is a ring in the top four rows: 0x06 lights rows 1 and 2 at its sides,
        // 0x09 rows 0 and 3 in between.
        EXPECT_EQ(glyph(0x7C), (Columns{0x06, 0x09, 0x09, 0x06}));
    }
}

TEST_F(CharacterRendering, ANewPanelClearsTheLinesItWritesAndTheOtherHalfOfOldTallText) {
    startSign(80, 2, 'N');
    selectWideMode(preview);
    putSignCharacter(preview, 'A');
    finishLine(preview);
    selectWideMode(preview);  // back to normal on line 1
    saveLines(preview);
    // With no line marked as written, the next column counts as the first of a new panel, and that
    // is what triggers the clearing tested here.
    renderer.writtenLines = 0;
    ASSERT_GT(litColumns(2), 0);

    putSignCharacter(preview, 'B');  // the new panel's first column on line 1
    EXPECT_EQ(lineColumns(1, 0, 7), concat({glyph('B'), {0}}));
    // The old A was centred, away from the new B, so six lit columns in all prove that the whole
    // line was cleared and not just the columns B covers.
    EXPECT_EQ(litColumns(1), 6);
    EXPECT_EQ(litColumns(2), 0);
    EXPECT_EQ(simSign.savedTallCount[1], 0);
    EXPECT_EQ(renderer.writtenLines, 0x03);

    // A panel that writes line 2 of a plain two-line sign keeps line 1.
    SetUp();
    startSign(80, 2, 'N');
    simSign.lines[0].fill(0x11);
    saveLines(preview);
    moveToLine(preview, 2);
    putSignCharacter(preview, 'C');
    EXPECT_EQ(simSign.lines[0], simSign.shadowLines[0]);
}

}  // namespace
}  // namespace gm::simulator::test
