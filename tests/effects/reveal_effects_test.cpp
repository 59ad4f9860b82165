// Flash, type-on, flushes, burst, spread, sparkle and dissolve: shown steps, their times and the
// dots of chosen steps.

#include "config/config_record.h"
#include "effect_fixture.h"

namespace gm::simulator::test {

namespace {

// Plays message records byte by byte through the interpreter, or calls an effect function directly
// on a sign filled by hand, and compares the frames logged from video memory with expected counts,
// tick gaps and column bytes. In a column byte bit 0 is the top row and bit 7 the bottom one.
// `review()` sets review mode, resets the sign and empties the log itself; a test that calls an
// effect directly must set the mode, the line contents and `renderer.writtenLines` first. The
// frames come back as a reference to the fixture's log, so they change with the next run.
class RevealEffects : public EffectTest {
  protected:
    // Ticks between consecutive frames.
    static std::vector<std::uint64_t> gaps(const std::vector<Frame>& frames) {
        std::vector<std::uint64_t> out;
        // Starts at the second frame, so n frames give n - 1 gaps, and a log of one frame or none
        // gives an empty list.
        for (std::size_t i = 1; i < frames.size(); ++i)
            out.push_back(frames[i].tick - frames[i - 1].tick);
        return out;
    }
};

TEST_F(RevealEffects, StepsShown) {
    struct Case {
        const char* name;
        // Codes and letters stand in separate literals because a hex escape takes in every hex
        // digit after it: written together, the A and B would become part of the 97h escape.
        std::string record;
        // Counts the frames of the whole record, including the one a 0Dh shows. The dissolve after
        // a shown panel therefore expects 1: the panel's own frame and none from AFh.
        std::size_t steps;
    };
    // clang-format off
    const Case cases[] = {
        {"flash: dark and lit three times", "\x97" "AB" "\x8C", 6},
        {"flash twice in a row", "\x97" "AB" "\x8C\x8C", 12},
        {"type-on: dark, A, AB, ABC, the whole panel", "\x97" "AB C" "\x8D", 5},
        {"flush left: one step", "\x97" "AB" "\x8F", 1},
        {"flush right: one step", "\x97" "AB" "\x90", 1},
        {"burst: three frames and the panel", "\x97" "AB" "\xAB", 4},
        {"burst of a dark panel: only the panel", "\x97" " " "\xAB", 1},
        {"spread: R steps", "\x97" "AB" "\xAC", 8},
        {"sparkle: sixteen steps", "\x97" "AB" "\xAE", 16},
        {"dissolve: ten steps", "\x97" "AB" "\xAF", 10},
        {"dissolve after a shown panel does nothing", "\x97" "AB" "\x0D" "\xAF", 1},
        {"spread after a shown panel does nothing", "\x97" "AB" "\x0D" "\xAC", 1},
        {"an effect with nothing written shows nothing", "\x97" "\x8D", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls this once for the whole test, so the loop calls it again to keep one
        // case's panel and written lines out of the next.
        SetUp();
        EXPECT_EQ(review(text(c.record)).size(), c.steps);
    }
}

TEST_F(RevealEffects, FlashShowsSixPhasesOfThreeTicks) {
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x0D"
                    "\x91"
                    "CD"
                    "\x8C"));
    // Frame 0 is AB, shown by the 0Dh; the flash of CD is frames 1 to 6.
    ASSERT_EQ(frames.size(), 1u + 6u);
    const LineBuffer cd = centred("CD");
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Phases 0, 2 and 4 are fully dark, so the old AB must not come back between the lit
        // phases of CD.
        EXPECT_EQ(describe(frames[1 + i].lines[0]), describe(i % 2 == 0 ? LineBuffer{} : cd));
    }
    std::vector<std::uint64_t> g = gaps(frames);
    // The first gap runs from the AB frame to the first dark phase and is not part of the flash.
    // Seven frames give six gaps, and the remaining five lie between the six phases.
    EXPECT_EQ(std::vector<std::uint64_t>(g.begin() + 1, g.end()), std::vector<std::uint64_t>(5, 3));
}

TEST_F(RevealEffects, FlashLeavesLinesThePanelDidNotWrite) {
    startSign(80, 2, 'N');
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x92"
                    "CD"
                    "\x0D"
                    "\x91"
                    "EF"
                    "\x8C"));
    ASSERT_EQ(frames.size(), 1u + 6u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].lines[1], frames[0].lines[1]);
}

TEST_F(RevealEffects, TypeOnShowsOneCharacterAtATime) {
    const auto& frames =
        review(text("\x97"
                    "AB C"
                    "\x8D"));
    ASSERT_EQ(frames.size(), 5u);
    const LineBuffer panel = centred("AB C");
    const int at = centredAt("AB C", 80);
    // How many columns from the panel's start each step shows: A and its blank, B and its blank,
    // the space and C.
    const int shown[] = {0, 7, 14, static_cast<int>(panelText("AB C").size()) - 1, 80};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        LineBuffer expected{};
        // The bound at 80 matters for the last entry, where `at` + 80 would run past the sign's
        // width.
        for (int x = at; x < at + shown[i] && x < 80; ++x)
            expected[static_cast<std::size_t>(x)] = panel[static_cast<std::size_t>(x)];
        if (i == 4) expected = panel;
        EXPECT_EQ(describe(frames[i].lines[0]), describe(expected));
    }
    for (std::uint64_t g : gaps(frames)) EXPECT_EQ(g, 3u);
}

TEST_F(RevealEffects, FlushRightPutsTheTextAgainstTheRightEdge) {
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x90"));
    ASSERT_EQ(frames.size(), 1u);
    // A normal letter here is 6 columns and a blank. With the blank after B dropped, B fills
    // columns 74 to 79 and A starts 7 columns earlier, at 67.
    LineBuffer expected = lineWith(glyph('A'), 67);
    Columns b = glyph('B');
    for (std::size_t i = 0; i < b.size(); ++i) expected[74 + i] = b[i];
    EXPECT_EQ(describe(frames[0].lines[0]), describe(expected));
    EXPECT_EQ(describe(simSign.lines[0]), describe(expected)) << "the LineBuffer holds it too";
}

TEST_F(RevealEffects, FlushRightOfWideTextCountsBothTrailingBlanksAsFree) {
    startSign(80, 2, 'M');
    // Still in wide size at the flush: wide A is 12 columns and 2 blanks, and both blanks are free.
    const auto& frames =
        review(text("\x97\x96"
                    "A"
                    "\x90"));
    ASSERT_EQ(frames.size(), 1u);
    // Tall text covers both lines of the pair, so both must end at the edge: 80 - 12 puts the wide
    // A in columns 68 to 79 and leaves 67 dark.
    for (const LineBuffer& line : {frames[0].lines[0], frames[0].lines[1]}) {
        EXPECT_NE(line[79], 0);
        EXPECT_NE(line[68], 0);
        EXPECT_EQ(line[67], 0);
    }
    EXPECT_GT(simSign.tallCount[0], 68) << "the tall columns moved right with the text";
}

TEST_F(RevealEffects, TypeOnTypesTallTextOnBothLinesOfItsPair) {
    startSign(80, 2, 'M');
    const auto& frames =
        review(text("\x97\x96"
                    "AB"
                    "\x96\x8D"));
    ASSERT_EQ(frames.size(), 4u);  // dark, A, AB, the whole panel
    const LineSet& a = frames[1].lines;
    for (std::size_t line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(lit(frames[0].lines[line]), 0);
        EXPECT_GT(lit(a[line]), 0) << "A on both lines";
        // `lit` counts columns with at least one dot, so a lower count than in the next frame
        // shows that B has not been typed yet.
        EXPECT_LT(lit(a[line]), lit(frames[2].lines[line]));
        EXPECT_EQ(frames[3].lines[line], simSign.lines[line]);
    }
}

TEST_F(RevealEffects, FlushLeftShowsThePanelWhereItWasPlaced) {
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x8F"));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(describe(frames[0].lines[0]), describe(lineWith(panelText("AB"), 0)));
}

TEST_F(RevealEffects, FlushesInTheEditorLayThePanelWithoutShowingIt) {
    // Uses `stepAll` because `review()` would switch the mode back to review.
    editorMode = EditorMode::CREATE;
    stepAll(
        text("\x97"
             "AB"
             "\x90"));
    // Typing in the editor may itself show frames, so the log need not be empty; the last frame
    // just must not hold the moved text.
    EXPECT_TRUE(log.frames.empty() || log.frames.back().lines[0] != simSign.lines[0]);
    EXPECT_NE(simSign.lines[0][74], 0) << "B lies against the right edge";
}

TEST_F(RevealEffects, BurstDrawsItsFramesAtTheCentre) {
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\xAB"));
    ASSERT_EQ(frames.size(), 4u);
    // One-line table, frame 1: four columns of 08h from column 40 - 2; frame 3: twelve from 34.
    EXPECT_EQ(describe(frames[0].lines[0]), "38:08 39:08 40:08 41:08 ");
    // Frame 3 spans columns 34 to 45, but two of its twelve columns have no dots.
    EXPECT_EQ(lit(frames[2].lines[0]), 10);
    EXPECT_EQ(frames[2].lines[0][34], 0x2A);
    EXPECT_EQ(describe(frames[3].lines[0]), describe(centred("AB")));
    for (std::uint64_t g : gaps(frames)) EXPECT_EQ(g, 3u);
}

TEST_F(RevealEffects, BurstOnTwoLinesUsesTheTwoLineTable) {
    startSign(80, 2, 'M');
    const auto& frames =
        review(text("\x97"
                    "A"
                    "\x92"
                    "B"
                    "\xAB"));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(describe(frames[0].lines[0]), "36:80 37:80 38:80 39:80 40:80 41:80 42:80 43:80 ");
    EXPECT_EQ(describe(frames[0].lines[1]), "36:01 37:01 38:01 39:01 40:01 41:01 42:01 43:01 ");
}

TEST_F(RevealEffects, BurstDropsADarkLineFromTheMask) {
    startSign(80, 2, 'M');
    // Line 2 holds only a space: the one-line table on line 1.
    const auto& frames =
        review(text("\x97"
                    "A"
                    "\x92"
                    " "
                    "\xAB"));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(describe(frames[0].lines[0]), "38:08 39:08 40:08 41:08 ");
}

TEST_F(RevealEffects, SpreadOnTheBirchModelShowsTheSparkFramesTwoTicksEach) {
    startSign(80, 1, 'M');
    // The next test counts eight steps on a sign started the same way; this model gets four frames
    // instead.
    config::configuration.signModel = '4';
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\xAC"));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(describe(frames[0].lines[0]), "39:80 40:80 ");
    for (std::uint64_t g : gaps(frames)) EXPECT_EQ(g, 2u);
}

TEST_F(RevealEffects, SpreadWidensBothHalvesByKColumnsAStep) {
    // Every column of the new panel lit, so each step's windows are exactly its lit columns.
    startSign(80, 1, 'M');
    // `startSign` may show frames of its own, and the indexes below count from the effect's first
    // step.
    log.frames.clear();
    editorMode = EditorMode::REVIEW;
    simSign.lines[0].fill(0xFF);
    renderer.writtenLines = 0b001;
    effectSpread(preview, true);
    ASSERT_EQ(log.frames.size(), 8u);  // k = 40 / 8 = 5, r = 0
    for (std::size_t s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        const LineBuffer& shown = log.frames[s].lines[0];
        // Step 1 lights columns 35 to 44 and step 8 all of 0 to 79. Column 40 is 80h in step 1,
        // only the bottom row, and reaches FFh in step 8.
        int width = 5 * static_cast<int>(s + 1);
        EXPECT_EQ(lit(shown), 2 * width);
        EXPECT_NE(shown[static_cast<std::size_t>(40 - width)], 0);
        EXPECT_NE(shown[static_cast<std::size_t>(39 + width)], 0);
        // Moved down by 7 - s rows: the rows above stay dark.
        EXPECT_EQ(shown[40], static_cast<std::uint8_t>(0xFF << (7 - s) & 0xFF));
    }
}

TEST_F(RevealEffects, SpreadWithARemainderGrowsOneMoreAtTheEnd) {
    // 100 columns, three lines: R = 24, L/2 = 50, k = 2, r = 2: widths 2, 4 ... 44, then 47 and 50
    startSign(100, 3, 'M');
    log.frames.clear();
    editorMode = EditorMode::REVIEW;
    for (auto& line : simSign.lines) line.fill(0xFF);
    renderer.writtenLines = 0b111;
    effectSpread(preview, true);
    ASSERT_EQ(log.frames.size(), 24u);
    EXPECT_EQ(lit(log.frames.front().lines[2]), 2 * 2);
    EXPECT_EQ(lit(log.frames[21].lines[2]), 2 * 44);
    // The first 22 steps add 2 columns a side and reach 44; the last two add 3 each, giving 47 and
    // then 50, so the spread ends exactly at the sign's edges.
    EXPECT_EQ(lit(log.frames[22].lines[2]), 2 * 47);
    EXPECT_EQ(lit(log.frames.back().lines[2]), 100);
}

TEST_F(RevealEffects, SparkleDarkensDotsInEveryFourthColumn) {
    simSign.lines[0].fill(0x7F);
    editorMode = EditorMode::REVIEW;
    renderer.writtenLines = 0b001;
    effectSparkle(preview);
    ASSERT_EQ(log.frames.size(), 16u);
    // Step 1 starts at column 0 with FEh, step 2 at column 2 with DFh; the mask walks on by
    // m * 2 + 1 through every line slot, written or not.
    const LineBuffer& s1 = log.frames[0].lines[0];
    const LineBuffer& s2 = log.frames[1].lines[0];
    EXPECT_EQ(s1[0], 0x7E);
    EXPECT_EQ(s1[4], 0x7F & 0xF7) << "FEh, then FDh, FBh for lines 2 and 3, F7h";
    EXPECT_EQ(s1[1], 0x7F);
    EXPECT_EQ(s2[2], 0x7F & 0xDF);
    // Each step masks the full panel afresh: the dot that step 1 darkened in column 0 is lit again
    // in step 2.
    EXPECT_EQ(s2[0], 0x7F);
    for (std::size_t x = 0; x < 80; ++x)
        if (x % 2 == 1) {
            EXPECT_EQ(s1[x], 0x7F) << x;
        }
}

TEST_F(RevealEffects, DissolveEatsTheOldPanelAndBuildsTheNewOne) {
    startSign(80, 1, 'M');
    log.frames.clear();
    editorMode = EditorMode::REVIEW;
    // The shadow lines hold the old panel and `lines` the new one. With both fully lit, the frames
    // show the bare masks.
    simSign.shadowLines[0].fill(0xFF);
    simSign.lines[0].fill(0xFF);
    renderer.writtenLines = 0b001;
    effectDissolve(preview, true);
    ASSERT_EQ(log.frames.size(), 10u);
    // Steps are indexed from 0 here, while the comments below count from 1: `row(4)` is step 5.
    const auto row = [&](std::size_t step) { return log.frames[step].lines[0]; };
    // Step 1: even columns AND F7h, then FBh (rotated right by 1 after each pair); odd untouched.
    EXPECT_EQ(row(0)[0], 0xF7);
    EXPECT_EQ(row(0)[2], 0xFB);
    EXPECT_EQ(row(0)[1], 0xFF);
    // Step 2 keeps AAh and 55h.
    EXPECT_EQ(row(1)[0], 0xF7 & 0xAA);
    // The masks build up on the old panel: column 0 keeps F7h AND AAh = A2h, while column 1,
    // untouched in step 1, shows the bare 55h.
    EXPECT_EQ(row(1)[1], 0x55);
    // Step 5 is dark; step 6 adds NOT BFh in the odd columns; step 9 shows the whole new panel in
    // the odd columns, step 10 everywhere.
    EXPECT_EQ(lit(row(4)), 0);
    EXPECT_EQ(row(5)[1], 0x40);
    EXPECT_EQ(row(5)[0], 0x00);
    EXPECT_EQ(row(8)[1], 0xFF);
    EXPECT_EQ(lit(row(9)), 80);
    EXPECT_EQ(row(9)[0], 0xFF);
}

TEST_F(RevealEffects, RepeatedFlashReusesTheSavedMaskWithoutAHold) {
    startSign(80, 2, 'N');
    const auto& frames =
        review(text("\x97"
                    "AB"
                    "\x92"
                    "CD"
                    "\x8C\x8C"));
    // The second 8Ch has no newly written text, so its six frames depend on the mask kept from the
    // first. Frames 0 to 5 are the first flash and 6 to 11 the second.
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(describe(frames[6].lines[1]), "dark") << "the second flash darkens line 2 again";
    EXPECT_EQ(describe(frames[6].lines[0]), "dark");
    EXPECT_EQ(describe(frames[11].lines[1]), describe(centred("CD")));
}

}  // namespace

}  // namespace gm::simulator::test
