#pragma once
// The render fixture with the interpreter at its start, a front-end that notes every sign picture
// that reaches video memory, and a tick service that notes the holds and can strike a key.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "message/interpreter.h"
#include "platform/video.h"
#include "render_fixture.h"

namespace gm::message::test {

using simulator::LineBuffer;
using simulator::LineSet;
using simulator::test::Columns;
using simulator::test::preview;

// The station preview's interpreter.
inline Interpreter& interpreter = stationState.preview.interpreter;

// The lit columns of a line as "column:byte" pairs, for readable failures.
inline std::string describe(const LineBuffer& line) {
    std::string out;
    char item[32];  // any column number and a byte
    for (std::size_t x = 0; x < line.size(); ++x) {
        if (line[x] == 0) continue;
        std::snprintf(item, sizeof item, "%zu:%02X ", x, line[x]);
        out += item;
    }
    return out.empty() ? "dark" : out;
}

struct Shown {
    double seconds;
    LineSet lines;
};

// The sign lines as video memory shows them (even bank), decoded back into column bytes.
inline LineSet linesInVideo(platform::Video& video) {
    LineSet lines{};
    const auto& g = simulator::test::simSign.geometry;
    for (int line = 1; line <= g.lines; ++line) {
        for (int r = 0; r < 8; ++r) {
            int row = simulator::lineTopRow(line) + r;
            for (int x = 0; x < g.length; ++x) {
                std::uint8_t b = video.peek(static_cast<std::size_t>(row * 80 + g.origin + x / 2));
                std::uint8_t nibble = x % 2 == 0 ? b >> 4 : b & 0x0F;
                if (nibble == 0x0F)
                    lines[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(x)] |=
                        static_cast<std::uint8_t>(1u << r);
            }
        }
    }
    return lines;
}

class RecordingFrontEnd : public simulator::test::FramePacedFrontEnd {
  public:
    void present(platform::Machine& m) override {
        LineSet now = linesInVideo(m.video());
        // The frame drawn round a dark sign before anything plays is not a picture of the message.
        if (shown.empty() && now == LineSet{}) return;
        if (shown.empty() || shown.back().lines != now)
            shown.push_back({std::chrono::duration<double>(m.clock().now()).count(), now});
    }
    std::vector<Shown> shown;
};

// What the tick service saw: the ticks at which holdTimer was started again.
struct TickLog {
    std::vector<std::uint32_t> holdStarts;
    // Ticks at which line 1 of the LineBuffers turned from dark to lit: one a pass of a message
    // that the end code clears.
    std::vector<std::uint32_t> litStarts;
    bool lit = false;
    std::uint32_t ticks = 0;
    std::uint8_t lastHold = 0;
    std::uint16_t key = 0;
    std::uint32_t keyAtTick = 0;
};
inline TickLog tickLog;

inline void loggingTick() {
    simulator::test::countDown();
    ++tickLog.ticks;
    if (simulator::test::holdTimer > tickLog.lastHold) tickLog.holdStarts.push_back(tickLog.ticks);
    tickLog.lastHold = simulator::test::holdTimer;
    bool lit = simulator::test::simSign.lines[0] != LineBuffer{};
    if (lit && !tickLog.lit) tickLog.litStarts.push_back(tickLog.ticks);
    tickLog.lit = lit;
    if (tickLog.key != 0 && tickLog.ticks == tickLog.keyAtTick)
        platform::Machine::current().keyboard().push({tickLog.key, 0});
}

class InterpreterTest : public simulator::test::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        machine->setFrontEnd(&recorder);
        recorder.shown.clear();
        tickLog = TickLog{};
        pc::setTickVector(loggingTick);
    }

    static std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
        std::vector<std::uint8_t> out;
        for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
        return out;
    }
    // Characters of a text as bytes.
    static std::vector<std::uint8_t> text(const std::string& s) {
        return std::vector<std::uint8_t>(s.begin(), s.end());
    }

    // Steps every byte as the editor does after a reset.
    static void stepAll(const std::vector<std::uint8_t>& record) {
        simulator::resetSimSign(preview);
        for (std::uint8_t b : record) interpretByte(interpreter, b);
    }

    PlaybackExit playUntilKey(const std::vector<std::uint8_t>& record, std::uint16_t key,
                              std::uint32_t atTick) {
        tickLog.key = key;
        tickLog.keyAtTick = atTick;
        return playMessage(interpreter, record);
    }

    // Columns of a text as putSignCharacter lays it in panel mode: glyph and one blank each.
    static Columns panelText(const std::string& s) {
        Columns out;
        for (char c : s) {
            Columns g = glyph(static_cast<std::uint8_t>(c));
            out.insert(out.end(), g.begin(), g.end());
            out.push_back(0);
        }
        return out;
    }
    // A line holding `content` from column `at`, dark elsewhere.
    static LineBuffer lineWith(const Columns& content, int at) {
        LineBuffer b{};
        for (std::size_t i = 0; i < content.size(); ++i)
            b[static_cast<std::size_t>(at) + i] = content[i];
        return b;
    }
    // Where centring puts a panel text alone on a line of `length` columns.
    static int centredAt(const std::string& s, int length) {
        int used = static_cast<int>(panelText(s).size());
        return (length - used + 1) / 2;
    }

    RecordingFrontEnd recorder;
};

}  // namespace gm::message::test
