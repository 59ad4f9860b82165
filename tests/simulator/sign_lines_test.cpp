// The line buffers, the shadow lines and their counters: clearing, saving, rewinding, the travel
// scroll, and the reset before a message.

#include <gtest/gtest.h>

#include <string>

#include "message/interpreter.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_screen.h"
#include "simulator_fixture.h"

namespace gm::simulator::test {
namespace {

using SignLines = SimulatorTest;

std::size_t at(int line) {
    return static_cast<std::size_t>(line - 1);
}

TEST_F(SignLines, ClearSaveRestoreAndRewindKeepTheirCounters) {
    configure(80, 3, 'M');
    // Each line gets its own fill and its own counter, so a copy that mixed up two lines would
    // show.
    for (int n = 1; n <= 3; ++n) {
        simSign.lines[at(n)].fill(static_cast<std::uint8_t>(n));
        simSign.tallCount[at(n)] = static_cast<std::uint16_t>(10 * n);
    }
    saveLines(preview);
    EXPECT_EQ(simSign.shadowLines, simSign.lines);
    EXPECT_EQ(simSign.savedTallCount, (std::array<std::uint16_t, 3>{10, 20, 30}));

    // Column 17 and 63 remaining add up to the length of 80. Both differ from the values at the
    // start of a line, which gives rewindLine something to change later.
    simSign.cursor = {2, 17, 63};
    // The live line and its tallCount are cleared together. The shadow copy still holds 2, and
    // that is what restoreLines brings back.
    clearLine(preview);
    EXPECT_EQ(simSign.lines[1], LineBuffer{});
    EXPECT_EQ(simSign.lines[0][5], 1);
    EXPECT_EQ(simSign.tallCount, (std::array<std::uint16_t, 3>{10, 0, 30}));
    EXPECT_EQ(simSign.shadowLines[1][5], 2);

    // Only the columns are copied back. savedTallCount[1] still holds 20 here, yet tallCount[1]
    // keeps the 0 that clearLine gave it.
    restoreLines(preview);
    EXPECT_EQ(simSign.lines[1][5], 2);
    EXPECT_EQ(simSign.tallCount[1], 0);  // counters stay

    clearShadowLine(preview);
    EXPECT_EQ(simSign.shadowLines[1], LineBuffer{});
    EXPECT_EQ(simSign.savedTallCount, (std::array<std::uint16_t, 3>{10, 0, 30}));
    EXPECT_EQ(simSign.lines[1][5], 2);

    // These differ from the saved {10, 0, 30}, so the check after the rewind can tell that
    // rewindLine saves the live counters again.
    simSign.tallCount = {4, 5, 6};
    rewindLine(preview);
    EXPECT_EQ(simSign.cursor.line, 2);
    EXPECT_EQ(simSign.cursor.column, 0);
    EXPECT_EQ(simSign.cursor.remaining, 80);
    EXPECT_EQ(simSign.savedTallCount, (std::array<std::uint16_t, 3>{4, 5, 6}));

    // Both sets of lines are emptied, but the counters are not: a caller that also wants them at
    // zero needs resetSimSign.
    clearAllLines(preview);
    EXPECT_EQ(simSign.lines, LineSet{});
    EXPECT_EQ(simSign.shadowLines, LineSet{});
    EXPECT_EQ(simSign.tallCount, (std::array<std::uint16_t, 3>{4, 5, 6}));
}

struct ScrollCase {
    int currentLine;
    SizeMode size;
    std::array<std::uint16_t, 3> tall, leave;
    std::array<bool, 3> moved;
};

std::string describe(const ScrollCase& c) {
    std::string s = "line " + std::to_string(c.currentLine) + " size " + static_cast<char>(c.size);
    for (int k = 0; k < 3; ++k)
        s += " T" + std::to_string(k + 1) + "=" + std::to_string(c.tall[at(k + 1)]);
    for (int k = 0; k < 3; ++k)
        s += " leave" + std::to_string(k + 1) + "=" + std::to_string(c.leave[at(k + 1)]);
    return s;
}

TEST_F(SignLines, ScrollStepMovesTheLinesItsRulesName) {
    using S = SizeMode;
    const ScrollCase cases[] = {
        // current line 1
        {1, S::NORMAL, {0, 0, 0}, {0, 0, 0}, {true, false, false}},
        {1, S::NORMAL, {3, 0, 0}, {0, 0, 0}, {true, true, false}},
        {1, S::WIDE, {0, 0, 0}, {0, 0, 0}, {true, true, false}},
        {1, S::SLIM, {0, 0, 0}, {0, 0, 0}, {true, false, false}},
        {1, S::NORMAL, {3, 0, 2}, {0, 0, 0}, {true, true, true}},
        {1, S::WIDE, {0, 0, 2}, {0, 0, 0}, {true, true, true}},
        {1, S::NORMAL, {0, 0, 2}, {0, 0, 0}, {true, false, false}},
        {1, S::NORMAL, {0, 7, 0}, {0, 0, 0}, {true, false, false}},
        // current line 2
        {2, S::NORMAL, {0, 0, 0}, {0, 0, 0}, {false, true, false}},
        {2, S::NORMAL, {1, 0, 0}, {0, 0, 0}, {true, true, false}},
        {2, S::SLIM, {0, 0, 0}, {0, 0, 0}, {false, true, true}},
        {2, S::WIDE, {0, 0, 0}, {0, 0, 0}, {false, true, true}},
        {2, S::NORMAL, {0, 0, 1}, {0, 0, 0}, {false, true, true}},
        {2, S::NORMAL, {0, 9, 0}, {0, 0, 0}, {false, true, false}},
        // current line 3
        {3, S::NORMAL, {0, 0, 0}, {0, 0, 0}, {false, false, true}},
        {3, S::NORMAL, {0, 0, 1}, {0, 0, 0}, {false, true, true}},
        {3, S::NORMAL, {1, 0, 1}, {0, 0, 0}, {true, true, true}},
        {3, S::NORMAL, {1, 0, 0}, {0, 0, 0}, {false, false, true}},
        {3, S::WIDE, {0, 0, 0}, {0, 0, 0}, {false, false, true}},
        // content still leaving another line moves too
        {1, S::NORMAL, {0, 0, 0}, {0, 0, 4}, {true, false, true}},
        {3, S::NORMAL, {0, 0, 0}, {2, 1, 0}, {true, true, true}},
        {2, S::NORMAL, {0, 0, 0}, {0, 5, 0}, {false, true, false}},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(describe(c));
        // A fresh machine and station state for each row, so that counters and columns moved by
        // the row before do not count in this one.
        SetUp();
        configure(80, 3, 'M');
        // Column 5 stands for the middle of the line and column 79 for the last one of an
        // 80-column sign.
        for (LineBuffer& line : simSign.lines) {
            line[5] = 0xAA;
            line[79] = 0x55;
            line[100] = 0x77;  // beyond L: never part of the scroll
        }
        simSign.cursor.line = c.currentLine;
        simSign.sizeMode = c.size;
        simSign.tallCount = c.tall;
        simSign.leaveCount = c.leave;

        scrollStep(preview);

        // A moved line has 0xAA in column 4 instead of 5 and 0x55 in 78 instead of 79, with column
        // 79 left dark. A line that stays must keep both marks where they were.
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("line " + std::to_string(n));
            const LineBuffer& line = simSign.lines[at(n)];
            bool moved = c.moved[at(n)];
            EXPECT_EQ(line[4], moved ? 0xAA : 0x00);
            EXPECT_EQ(line[5], moved ? 0x00 : 0xAA);
            EXPECT_EQ(line[78], moved ? 0x55 : 0x00);
            EXPECT_EQ(line[79], moved ? 0x00 : 0x55);
            EXPECT_EQ(line[100], 0x77);
            auto down = [&](std::uint16_t v) { return moved && v != 0 ? v - 1 : v; };
            EXPECT_EQ(simSign.tallCount[at(n)], down(c.tall[at(n)]));
            EXPECT_EQ(simSign.leaveCount[at(n)], down(c.leave[at(n)]));
        }
    }
}

// The sign is 992 columns long, but a line buffer is worked on for 128 at most: the mark in the
// last column, 127, moves to 126, and the reset gives 128 columns remaining, not 992.
TEST_F(SignLines, ALongerSignScrollsTheFull128Columns) {
    configure(992, 1, 'N');
    simSign.lines[0][127] = 0x3C;
    scrollStep(preview);
    EXPECT_EQ(simSign.lines[0][126], 0x3C);
    EXPECT_EQ(simSign.lines[0][127], 0x00);
    resetSimSign(preview);
    EXPECT_EQ(simSign.cursor.remaining, 128);
}

TEST_F(SignLines, ResetSimSignStartsAMessageOnAnEmptySign) {
    for (EditorMode mode : {EditorMode::CREATE, EditorMode::REVIEW}) {
        SCOPED_TRACE(mode == EditorMode::CREATE ? "CREATE" : "REVIEW");
        SetUp();
        configure(96, 2, 'M');
        initSignScreen(preview);
        drawSignFrame(preview);
        editorMode = mode;
        for (LineBuffer& line : simSign.lines) line.fill(0xFF);
        for (LineBuffer& line : simSign.shadowLines) line.fill(0xFF);
        // Puts lit dots into the FrameBuffer, so the dark bytes checked below can only come from a
        // new rendering during the reset.
        renderAllLines(preview, LineSource::LINE_BUFFERS);
        // Every value from here on differs from what the reset must leave, so a field it skipped
        // would be noticed.
        simSign.cursor = {3, 40, 56};
        simSign.sizeMode = SizeMode::WIDE;
        simSign.tallCount = {1, 2, 3};
        simSign.savedTallCount = {4, 5, 6};
        simSign.leaveCount = {7, 8, 9};
        // The interpreter's part, linked in where the station is put together.
        stationState.preview.interpreter.state.previousCode = 0x41;
        stationState.preview.interpreter.state.panelClosed = kFlagSet;

        resetSimSign(preview);

        EXPECT_EQ(simSign.cursor.line, 1);
        EXPECT_EQ(simSign.cursor.column, 0);
        EXPECT_EQ(simSign.cursor.remaining, 96);
        EXPECT_EQ(simSign.sizeMode, SizeMode::NORMAL);
        EXPECT_EQ(simSign.tallCount, (std::array<std::uint16_t, 3>{}));
        EXPECT_EQ(simSign.savedTallCount, (std::array<std::uint16_t, 3>{}));
        EXPECT_EQ(simSign.leaveCount, (std::array<std::uint16_t, 3>{}));
        EXPECT_EQ(stationState.preview.interpreter.state.previousCode, 0x80);
        EXPECT_EQ(stationState.preview.interpreter.state.panelClosed, kFlagClear);
        EXPECT_EQ(simSign.lines, LineSet{});
        EXPECT_EQ(simSign.shadowLines, LineSet{});
        // With 96 columns the text takes bytes 16 to 63, and two lines take rows 2 to 17. These
        // two checks are the first and last byte of that area.
        EXPECT_EQ(frameByte(2, 16), 0x00);  // rendered dark
        EXPECT_EQ(frameByte(17, 63), 0x00);
        // Shown at once while editing; while playing, the next showFrame shows it.
        EXPECT_EQ(video().peek(15), mode == EditorMode::CREATE ? 0x2A : 0x00);
    }
}

}  // namespace
}  // namespace gm::simulator::test
