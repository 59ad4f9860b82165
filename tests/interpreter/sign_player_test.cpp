// Signs as objects: each player (sign, renderer, interpreter) keeps its own state, so several
// draw different messages side by side in one process and each shows what it would alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "data/message_codes.h"
#include "machineless_host.h"
#include "message/interpreter.h"
#include "message/sign_player.h"
#include "simulator/sign_screen.h"

namespace gm::message::test {
namespace {

// Fields not set here keep the defaults of ConfigRecord.
config::ConfigRecord signOf(int length, int lines, char mode) {
    config::ConfigRecord c;
    c.signLength = static_cast<std::uint16_t>(length);
    c.lineCount = static_cast<std::uint8_t>(lines);
    c.displayMode = mode;
    return c;
}

std::vector<std::uint8_t> panels(std::initializer_list<std::string> lines) {
    std::vector<std::uint8_t> out{data::PANEL_MODE};
    std::uint8_t select = data::LINE_SELECT_1;
    for (const std::string& line : lines) {
        if (select != data::LINE_SELECT_1) out.push_back(select);
        out.insert(out.end(), line.begin(), line.end());
        ++select;
    }
    out.push_back(data::END_OF_PANEL);
    out.push_back(data::END_OF_MESSAGE);
    return out;
}

// A sign of its own: the record and the host outlive the player built on them.
struct Sign {
    explicit Sign(const config::ConfigRecord& c) : config(c) {
        // The player gets the members, not the parameter, which may be a temporary that is gone
        // after this constructor.
        player = std::make_unique<SignPlayer>(config, host);
        // This can be set only once the player exists. Without it peekKey would count nothing
        // down, and a hold would not run out.
        host.pacing = &player->renderer.pacing;
        simulator::drawSignFrame(player->renderer);
        simulator::resetSimSign(player->renderer);
    }
    // Members are destroyed in reverse order, so `player` has to stay declared after the record
    // and the host it uses.
    config::ConfigRecord config;
    MachinelessHost host;
    std::unique_ptr<SignPlayer> player;
};

// What the sign holds after stepping `record` with nobody else drawing.
simulator::SimSign alone(const config::ConfigRecord& c, const std::vector<std::uint8_t>& record) {
    // The sign is returned as a copy, since the player that owns it ends with this function.
    Sign s(c);
    for (std::uint8_t b : record) interpretByte(s.player->interpreter, b);
    // The tests render in the same way before they compare, so that the frame buffers match as
    // well as the lines.
    simulator::renderAllLines(s.player->renderer, simulator::LineSource::LINE_BUFFERS);
    return s.player->sign;
}

bool sameSign(const simulator::SimSign& a, const simulator::SimSign& b) {
    // Of the cursor, the line and column are compared.
    return a.lines == b.lines && a.shadowLines == b.shadowLines && a.frameBuffer == b.frameBuffer &&
           a.cursor.line == b.cursor.line && a.cursor.column == b.cursor.column;
}

// The two signs differ in length, line count and display mode, so state shared between them would
// disturb at least one.
TEST(SignPlayers, TwoRenderersDrawDifferentMessagesSideBySide) {
    const config::ConfigRecord oneLine = signOf(80, 1, 'N');
    const config::ConfigRecord twoLines = signOf(120, 2, 'M');
    const auto hello = panels({"HELLO"});
    const auto world = panels({"WORLD", "TWO"});
    Sign a(oneLine);
    Sign b(twoLines);
    // Byte by byte in turn: neither may see the other's placement, lines or panel state.
    for (std::size_t i = 0; i < std::max(hello.size(), world.size()); ++i) {
        if (i < hello.size()) interpretByte(a.player->interpreter, hello[i]);
        if (i < world.size()) interpretByte(b.player->interpreter, world[i]);
    }
    simulator::renderAllLines(a.player->renderer, simulator::LineSource::LINE_BUFFERS);
    simulator::renderAllLines(b.player->renderer, simulator::LineSource::LINE_BUFFERS);
    EXPECT_TRUE(sameSign(a.player->sign, alone(oneLine, hello)));
    EXPECT_TRUE(sameSign(b.player->sign, alone(twoLines, world)));
    // Without these checks two signs that both stayed dark could still pass the comparisons above.
    EXPECT_NE(a.player->sign.lines, b.player->sign.lines);
    EXPECT_NE(b.player->sign.lines[1], simulator::LineBuffer{}) << "the second line of B is lit";
    EXPECT_EQ(a.player->sign.lines[1], simulator::LineBuffer{}) << "A has one line";
}

TEST(SignPlayers, EachPlaysInReviewOnItsOwnTimersAndScreen) {
    Sign a(signOf(80, 1, 'N'));
    Sign b(signOf(80, 1, 'N'));
    // The mode belongs to each interpreter, so it has to be set on both.
    a.player->interpreter.mode() = EditorMode::REVIEW;
    b.player->interpreter.mode() = EditorMode::REVIEW;
    // Playback has no other end here: Esc waits once the host has kept this many frames, and
    // playMessage then returns LEAVE.
    a.host.escAfterFrames = 3;
    b.host.escAfterFrames = 5;
    a.player->renderer.pacing.holdTimer = 7;  // A's hold is not B's
    // B plays first, while A's timer is set but idle. B's host ticks only B's countdowns, so A's 7
    // must survive until A itself plays.
    EXPECT_EQ(playMessage(b.player->interpreter, panels({"B"})), PlaybackExit::LEAVE);
    EXPECT_EQ(a.player->renderer.pacing.holdTimer, 7);
    EXPECT_EQ(playMessage(a.player->interpreter, panels({"A"})), PlaybackExit::LEAVE);
    // More frames than the limit are allowed, as Esc is noticed only at the next look for a key.
    // Stopping here also keeps back() from being called on an empty list.
    ASSERT_GE(a.host.frames.size(), 3u);
    ASSERT_GE(b.host.frames.size(), 5u);
    // The last frame each showed is its own message, as that sign draws it.
    const std::size_t bytes = a.host.frames.back().size();
    auto framePart = [bytes](const simulator::SimSign& s) {
        return std::vector<std::uint8_t>(s.frameBuffer.begin(), s.frameBuffer.begin() + bytes);
    };
    EXPECT_EQ(a.host.frames.back(), framePart(alone(a.config, panels({"A"}))));
    EXPECT_EQ(b.host.frames.back(), framePart(alone(b.config, panels({"B"}))));
    EXPECT_NE(a.host.frames.back(), b.host.frames.back());
}

TEST(SignPlayers, TwentySignsRunSideBySide) {
    constexpr int SIGNS = 20;
    std::vector<std::unique_ptr<Sign>> signs;
    std::vector<std::vector<std::uint8_t>> messages;
    for (int n = 1; n <= SIGNS; ++n) {
        // Sign 1 has 44 columns, 2 lines and mode 'N'; sign 20 has 120 columns, 3 lines and mode
        // 'M'.
        signs.push_back(std::make_unique<Sign>(signOf(40 + 4 * n, 1 + n % 3, n % 2 ? 'N' : 'M')));
        messages.push_back(panels({"SIGN " + std::to_string(n), "L2", "L3"}));
    }
    for (std::size_t i = 0; i < messages[0].size(); ++i)
        for (int n = 0; n < SIGNS; ++n)
            if (i < messages[static_cast<std::size_t>(n)].size())
                interpretByte(signs[static_cast<std::size_t>(n)]->player->interpreter,
                              messages[static_cast<std::size_t>(n)][i]);
    for (int n = 0; n < SIGNS; ++n) {
        Sign& s = *signs[static_cast<std::size_t>(n)];
        // Rendering waits until all signs have been stepped, so that drawing by a later sign would
        // show up in an earlier one.
        simulator::renderAllLines(s.player->renderer, simulator::LineSource::LINE_BUFFERS);
        EXPECT_TRUE(
            sameSign(s.player->sign, alone(s.config, messages[static_cast<std::size_t>(n)])))
            << "sign " << n + 1;
    }
}

}  // namespace
}  // namespace gm::message::test
