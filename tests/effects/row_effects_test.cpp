// The effects that move rows or columns: how many steps each shows on which block, and the dots
// of chosen steps.

#include "effect_fixture.h"

namespace gm::simulator::test {

namespace {

// Runs the row and column effects on a simulated sign and checks the shown frames against step
// counts and pictures worked out from shifts and masks. Apart from the block test, a test feeds a
// record through review and reads back the frames. A first panel before \x0D takes frame 0, so the
// effect starts at frame 1; without one, frame 0 is already its first step. Bit 0 of a column byte
// is the top row, so a left shift moves a picture down.
class RowEffects : public EffectTest {};

TEST_F(RowEffects, TheBlockFollowsTheWrittenLinesAndTallContent) {
    struct Case {
        const char* name;
        int lines;
        std::uint8_t mask;
        int current;
        std::array<std::uint16_t, 3> tall, savedTall;
        EffectBlock block;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing written", 3, 0b000, 1, {}, {}, {1, 0}},
        {"lines 1 and 2", 3, 0b011, 1, {}, {}, {1, 2}},
        {"lines 2 and 3", 3, 0b110, 3, {}, {}, {2, 2}},
        {"lines 1 and 3", 3, 0b101, 3, {}, {}, {1, 3}},
        {"all three", 3, 0b111, 2, {}, {}, {1, 3}},
        {"one line, not tall", 3, 0b010, 2, {}, {}, {2, 1}},
        {"tall on lines 1 and 3", 3, 0b010, 2, {5, 5, 5}, {}, {1, 3}},
        {"tall from line 1", 2, 0b001, 1, {5, 5, 0}, {}, {1, 2}},
        {"tall from line 3", 3, 0b100, 3, {0, 5, 5}, {}, {2, 2}},
        {"line 2 with line 1 tall", 3, 0b010, 2, {5, 5, 0}, {}, {1, 2}},
        {"line 2, the old pair was 1-2", 3, 0b010, 2, {0, 0, 0}, {5, 5, 0}, {1, 2}},
        {"line 2, the old pair was 2-3", 3, 0b010, 2, {0, 0, 0}, {0, 5, 5}, {2, 2}},
        {"line 2 tall over 2-3 now", 3, 0b010, 2, {0, 5, 5}, {}, {2, 2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startSign(80, c.lines, 'N');
        renderer.writtenLines = c.mask;
        simSign.cursor.line = c.current;
        simSign.tallCount = c.tall;
        simSign.savedTallCount = c.savedTall;
        EffectBlock b = effectBlock(preview);
        EXPECT_EQ(b.count, c.block.count);
        if (c.block.count != 0) {
            EXPECT_EQ(b.first, c.block.first);
        }
    }
}

TEST_F(RowEffects, StepsShownByBlock) {
    struct Case {
        const char* name;
        int lines;
        // The codes stand in literals of their own because A to F are hex digits: "\x97AB" would
        // be read as one escape, too large for a char.
        std::string record;
        std::size_t steps;
    };
    // clang-format off
    const Case cases[] = {
        {"scroll up, one line", 1, "\x97" "AB" "\x85", 8},
        {"scroll down, one line", 1, "\x97" "AB" "\x86", 8},
        {"scroll up, slim text on two lines: the extra step", 2, "\x97\xB3" "AB" "\x85", 1 + 16},
        {"scroll down, slim text on two lines", 2, "\x97\xB3" "AB" "\x86", 1 + 16},
        {"scroll up, slim text on three lines: no extra step", 3, "\x97\xB3" "AB" "\x85", 16},
        {"scroll up, lines 1 and 3 of three", 3, "\x97" "A" "\x93" "B" "\x85", 24},
        {"wipe up, one line", 1, "\x97" "AB" "\x8A", 9},
        {"wipe up, a pair", 2, "\x97" "A" "\x92" "B" "\x8A", 17},
        {"wipe up, three lines", 3, "\x97" "A" "\x93" "B" "\x8A", 25},
        {"wipe down, three lines", 3, "\x97" "A" "\x93" "B" "\x8B", 25},
        {"shutter, one line", 1, "\x97" "AB" "\xAA", 4 + 4},
        {"shutter, a pair: one more step", 2, "\x97" "A" "\x92" "B" "\xAA", 8 + 8 + 1},
        {"shutter, three lines", 3, "\x97" "A" "\x92" "B" "\x93" "C" "\xAA", 12 + 12 + 1},
        {"nothing written: no step", 1, "\x97" "\x85", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once a test, not once a loop round, so each case calls it to begin
        // anew.
        SetUp();
        startSign(80, c.lines, 'N');
        EXPECT_EQ(review(text(c.record)).size(), c.steps);
    }
}

TEST_F(RowEffects, ScrollUpBringsTheNewRowsInFromBelow) {
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x85"));
    ASSERT_EQ(frames.size(), 8u);
    const LineBuffer panel = centred("AB");
    for (std::size_t step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        // After step k the new rows 0..k-1 sit at block rows 8-k..7; a 7-row line shows 0..6.
        LineBuffer expected{};
        // The shift binds before the mask. At step 1 it is 7, which puts the top row on bit 7,
        // outside the mask, so the first frame is expected to be dark; at step 8 it is 0 and the
        // panel is in place.
        for (std::size_t x = 0; x < panel.size(); ++x)
            expected[x] = static_cast<std::uint8_t>(panel[x] << (8 - step) & 0x7F);
        EXPECT_EQ(describe(frames[step - 1].lines[0]), describe(expected));
    }
    EXPECT_EQ(simSign.lines, simSign.shadowLines) << "both sets hold the new panel";
    EXPECT_EQ(describe(simSign.lines[0]), describe(panel));
}

TEST_F(RowEffects, ScrollDownPushesTheOldPanelOutAtTheBottom) {
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x0D"
                    "CD"
                    "\x86"));
    ASSERT_EQ(frames.size(), 1u + 8u);
    const LineBuffer ab = centred("AB"), cd = centred("CD");
    // Step 3: old rows 0..4 moved down to 3..7, new rows 5..7 at 0..2.
    LineBuffer expected{};
    // After k steps the old byte has moved down by k and the new one still lies 8 - k rows up,
    // here 3 and 5. Old row 4 lands on row 7, which the mask cuts off.
    for (std::size_t x = 0; x < ab.size(); ++x)
        expected[x] = static_cast<std::uint8_t>(((ab[x] << 3) | (cd[x] >> 5)) & 0x7F);
    EXPECT_EQ(describe(frames[1 + 2].lines[0]), describe(expected));
    EXPECT_EQ(describe(frames.back().lines[0]), describe(cd));
}

TEST_F(RowEffects, TheExtraStepOnATwoLineSignPartsThePanelsByADarkRow) {
    startSign(80, 2, 'M');
    const auto& frames =
        review(text("\x97"
                    "A"
                    "\x92"
                    "B"
                    "\x0D"
                    "\x91"
                    "C"
                    "\x92"
                    "D"
                    "\x85"));
    ASSERT_EQ(frames.size(), 1u + 1u + 16u);
    // The old pair moved up one row, a dark row entering at the bottom of line 2.
    const LineSet& old = frames[0].lines;
    const LineSet& extra = frames[1].lines;
    for (std::size_t x = 0; x < 80; ++x) {
        std::uint32_t column = old[0][x] | old[1][x] << 8;
        EXPECT_EQ(extra[0][x] | extra[1][x] << 8, column >> 1) << "column " << x;
    }
    EXPECT_EQ(frames.back().lines, simSign.lines);
}

TEST_F(RowEffects, WipeUpShowsOldAboveADarkBoundaryAndNewBelow) {
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x0D"
                    "CD"
                    "\x8A"));
    ASSERT_EQ(frames.size(), 1u + 9u);
    const LineBuffer ab = centred("AB"), cd = centred("CD");
    for (int i : {0, 3, 7}) {
        SCOPED_TRACE(i);
        // Rows 0..6-i old, row 7-i dark, rows 8-i..7 new.
        auto newRows = static_cast<std::uint8_t>(0xFF << (8 - i));
        // For i = 3 the new mask is 0xE0 (rows 5 to 7) and the old one 0x0F (rows 0 to 3), so row
        // 4 belongs to neither. At i = 0 the new mask is empty, at i = 7 the old one.
        auto oldRows = static_cast<std::uint8_t>((1u << (7 - i)) - 1);
        LineBuffer expected{};
        for (std::size_t x = 0; x < ab.size(); ++x)
            expected[x] = static_cast<std::uint8_t>(((ab[x] & oldRows) | (cd[x] & newRows)) & 0x7F);
        EXPECT_EQ(describe(frames[1 + static_cast<std::size_t>(i)].lines[0]), describe(expected));
    }
    EXPECT_EQ(describe(frames.back().lines[0]), describe(cd));
}

TEST_F(RowEffects, WipeDownOverAPairCrossesFromTheUpperLineToTheLower) {
    startSign(80, 2, 'M');
    const auto& frames =
        review(text("\x97"
                    "A"
                    "\x92"
                    "B"
                    "\x8B"));
    ASSERT_EQ(frames.size(), 17u);
    // Step 10: block rows 0..9 new (all of line 1, rows 0-1 of line 2), row 10 dark, the old
    // (dark) panel below.
    const LineSet& step10 = frames[10].lines;
    EXPECT_EQ(step10[0], simSign.lines[0]);
    for (std::size_t x = 0; x < 80; ++x)
        EXPECT_EQ(step10[1][x], simSign.lines[1][x] & 0x03) << "column " << x;
}

TEST_F(RowEffects, ShutterClosesToTheMiddleRowsThenOpensFromThem) {
    startSign(80, 1, 'M');
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x0D"
                    "CD"
                    "\xAA"));
    ASSERT_EQ(frames.size(), 1u + 8u);
    const LineBuffer ab = frames[0].lines[0], cd = simSign.lines[0];
    // Closing cuts the old panel from both ends, from 0x7E down to 0x18 (rows 3 and 4) and then to
    // nothing. The panels change over behind that dark step, and opening runs the masks backwards
    // over the new panel up to the whole byte.
    const std::uint8_t masks[] = {0x7E, 0x3C, 0x18, 0x00, 0x18, 0x3C, 0x7E, 0xFF};
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const LineBuffer& source = k < 4 ? ab : cd;
        LineBuffer expected{};
        for (std::size_t x = 0; x < 80; ++x) expected[x] = source[x] & masks[k];
        EXPECT_EQ(describe(frames[1 + k].lines[0]), describe(expected));
    }
}

// A step reveals two columns, and a pair with nothing lit is not shown. The single wipes pair
// columns whose numbers add up to 79, so text at 33-45 touches the seven pairs 33/46 to 39/40. The
// double wipe pairs x with x + 40, so A and B fall in different pairs, six for each letter.
TEST_F(RowEffects, ColumnRevealsSkipDarkColumnPairs) {
    struct Case {
        const char* name;
        std::string code;
        std::size_t steps;
        int firstColumn;  // the only lit column of the first shown step
    };
    // "AB" centred on 80 columns lies at 33-45 (33-38 A, 40-45 B).
    // clang-format off
    const Case cases[] = {
        {"wipe in: nothing until the edges reach the text", "\x87", 7, 33},
        {"wipe out: from the centre", "\x88", 7, 40},
        {"double wipe: both halves left to right", "\x89", 6 + 6, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const auto& frames =
            review(text("\x97"
                        "AB" +
                        c.code));
        ASSERT_EQ(frames.size(), c.steps);
        // -1 leaves the first column unchecked. One lit column is right for the others: in 33/46
        // and 39/40 the partner is dark.
        if (c.firstColumn >= 0) {
            EXPECT_EQ(lit(frames[0].lines[0]), 1);
            EXPECT_NE(frames[0].lines[0][static_cast<std::size_t>(c.firstColumn)], 0);
        }
        EXPECT_EQ(describe(frames.back().lines[0]), describe(centred("AB")));
        // Step time 0: one step a retrace, never two in one.
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_GE(frames[i].at - frames[i - 1].at,
                      platform::kFramePeriod - platform::kRetraceLength);
    }
}

TEST_F(RowEffects, WipeInClearsTheWrittenLinesAtItsFirstShownStep) {
    const auto& frames =
        review(text("\x97"
                    "WWWWWWWWWWWW"
                    "\x0D"
                    "I"
                    "\x87"));
    // Twelve Ws make a first panel far wider than the I, so a remnant of it would add columns to
    // the text compared below.
    ASSERT_GE(frames.size(), 2u);
    // The old panel is gone at once: only the reveal's own two columns (the edges of the I at
    // 38-41) are lit.
    EXPECT_EQ(describe(frames[1].lines[0]), "38:41 41:41 ");
}

}  // namespace

}  // namespace gm::simulator::test
