#pragma once
// The interpreter fixture with a watcher of every frame the sign completes in video memory: the
// shown steps of an effect, each with its program time and its dots as column bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interpreter_fixture.h"
#include "platform/frame_observer.h"
#include "simulator/sign_effects.h"

namespace gm::simulator::test {

using message::test::describe;
using message::test::interpreter;

// The sign lines as the even bank of video memory holds them, decoded into column bytes.
inline LineSet decodeSign(const platform::Video& video) {
    LineSet lines{};
    const SignGeometry& g = simSign.geometry;
    for (int line = 1; line <= g.lines; ++line)
        for (int r = 0; r < 8; ++r)
            for (int x = 0; x < g.length; ++x) {
                int row = lineTopRow(line) + r;
                std::uint8_t b = video.peek(static_cast<std::size_t>(row * 80 + g.origin + x / 2));
                if ((x % 2 == 0 ? b >> 4 : b & 0x0F) == 0x0F)
                    lines[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(x)] |=
                        static_cast<std::uint8_t>(1u << r);
            }
    return lines;
}

struct Frame {
    std::uint64_t tick;  // timer ticks run when it was shown
    platform::Nanos at;  // program time
    LineSet lines;
};

class FrameLog : public platform::FrameObserver {
  public:
    void frameShown(const platform::Video& video, platform::ScreenArea,
                    platform::Nanos at) override {
        frames.push_back({platform::Machine::current().ticks(), at, decodeSign(video)});
    }
    std::vector<Frame> frames;
};

class EffectTest : public message::test::InterpreterTest {
  protected:
    void SetUp() override {
        InterpreterTest::SetUp();
        machine->setFrameObserver(&log);
        log.frames.clear();
        editorMode = EditorMode::REVIEW;
    }
    void TearDown() override {
        machine->setFrameObserver(nullptr);
        InterpreterTest::TearDown();
    }

    // One pass of `record` as review plays it, without its end code: the frames it shows.
    const std::vector<Frame>& review(const std::vector<std::uint8_t>& record) {
        editorMode = EditorMode::REVIEW;
        resetSimSign(preview);
        log.frames.clear();  // the editor's sign set up before is not part of it
        for (std::uint8_t b : record) message::interpretByte(interpreter, b);
        return log.frames;
    }

    // Bytes of a text and codes, in order: review({0x97}, "AB", {0x85}).
    static std::vector<std::uint8_t> record(std::initializer_list<std::string> parts) {
        std::vector<std::uint8_t> out;
        for (const std::string& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }

    // A line holding `s` as a panel places and centres it.
    static LineBuffer centred(const std::string& s, int length = 80) {
        return lineWith(panelText(s), centredAt(s, length));
    }
    static int lit(const LineBuffer& line) {
        int n = 0;
        for (std::uint8_t c : line) n += c != 0;
        return n;
    }

    FrameLog log;
};

}  // namespace gm::simulator::test
