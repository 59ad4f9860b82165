/*
 * Gives the transition effects their common ground: effectBlock picks the adjacent lines that must
 * move together, the effect edits the shadow lines, and showStep puts each intermediate picture on
 * screen. The block functions pack the lines into one integer, so that dot rows can shift across
 * line borders. All of it works on the shared simSign and renderer state, with lines numbered from
 * 1 and arrays from 0.
 */
#include "effect_steps.h"

#include <algorithm>

#include "platform/pc.h"
#include "retrace.h"
#include "simulator/editor_mode.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_timers.h"

namespace gm::simulator {

namespace effects {

int signLength() {
    return currentGeometry().length;
}

bool written(int line) {
    return (renderer.writtenLines >> (line - 1) & 1) != 0;
}

LineBuffer& shadowLine(int line) {
    return simSign.shadowLines[static_cast<std::size_t>(line - 1)];
}

LineBuffer& bufferLine(int line) {
    return simSign.lines[static_cast<std::size_t>(line - 1)];
}

// The top dot is the lowest bit: 0x01 on the block's first line and 0x80 on its second give
// 0x8001.
std::uint32_t blockColumn(const LineSet& set, EffectBlock block, int x) {
    std::uint32_t rows = 0;
    for (int j = 0; j < block.count; ++j)
        rows |=
            std::uint32_t{
                set[static_cast<std::size_t>(block.first - 1 + j)][static_cast<std::size_t>(x)]}
            << (8 * j);
    return rows;
}

void setBlockColumn(LineSet& set, EffectBlock block, int x, std::uint32_t rows) {
    for (int j = 0; j < block.count; ++j)
        set[static_cast<std::size_t>(block.first - 1 + j)][static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(rows >> (8 * j));
}

void showStep(LineSource source, int ticks) {
    renderAllLines(source);
    showFrame();
    stepTimer = static_cast<std::uint8_t>(ticks);
    if (ticks != 0 || !isPlayback(editorMode)) return;
    // The copy happened inside a retrace: without this the next step would go out in the same
    // one, and a reveal of step time 0 would be over at once instead of a step a frame.
    while (inVerticalRetrace() && !bios::peekKey()) {
    }
}

BlockCursor::BlockCursor(EffectBlock block) : line_(simSign.cursor.line) {
    if (block.count > 1) simSign.cursor.line = block.first;
}

BlockCursor::~BlockCursor() {
    simSign.cursor.line = line_;
}

}  // namespace effects

EffectBlock effectBlock() {
    const std::uint8_t mask = renderer.writtenLines & 0x07;
    const auto& t = simSign.tallCount;
    const auto& saved = simSign.savedTallCount;
    switch (mask) {
        case 0: return {1, 0};
        case 0b011: return {1, 2};
        case 0b110: return {2, 2};
        case 0b101:
        case 0b111: return {1, 3};
        default: break;
    }
    int line = std::clamp(simSign.cursor.line, 1, SIGN_LINES);
    auto k = static_cast<std::size_t>(line - 1);
    // The saved count matters as well: a tall old panel must leave as a pair even when the new
    // content is of normal height.
    if (t[k] == 0 && saved[k] == 0) return {line, 1};
    if (t[0] != 0 && t[2] != 0) return {1, 3};
    if (line == 1) return {1, 2};
    if (line == 3) return {2, 2};
    bool upper = (t[1] != 0 && t[0] != 0) || (t[1] == 0 && saved[0] != 0);
    return {upper ? 1 : 2, 2};
}

}  // namespace gm::simulator
