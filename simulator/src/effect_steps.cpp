/*
 * Gives the transition effects their common ground: which lines to run over, access to those
 * lines, and the display of a step. An effect asks effectBlock for its lines, changes the shadow
 * lines using the LineBuffers as the new panel, and calls showStep after each change. BlockCursor
 * moves the current line for the duration of a multi-line effect.
 */
#include "effect_steps.h"

#include <algorithm>

#include "platform/pc.h"
#include "simulator/editor_mode.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_renderer.h"

namespace gm::simulator {

namespace effects {

int signLength(SignRenderer& r) {
    return r.geometry().length;
}

bool written(SignRenderer& r, int line) {
    return (r.state.writtenLines >> (line - 1) & 1) != 0;
}

LineBuffer& shadowLine(SignRenderer& r, int line) {
    return r.sign.shadowLines[static_cast<std::size_t>(line - 1)];
}

LineBuffer& bufferLine(SignRenderer& r, int line) {
    return r.sign.lines[static_cast<std::size_t>(line - 1)];
}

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

void showStep(SignRenderer& r, LineSource source, int ticks) {
    renderAllLines(r, source);
    showFrame(r);
    r.pacing.stepTimer = static_cast<std::uint8_t>(ticks);
    // A key also ends the wait; it is only peeked, so it stays available to the caller.
    if (ticks != 0 || !isPlayback(r.pacing.mode)) return;
    // The copy happened inside a retrace: without this the next step would go out in the same
    // one, and a reveal of step time 0 would be over at once instead of a step a frame.
    while (r.host.inVerticalRetrace() && !r.host.peekKey()) {
    }
}

BlockCursor::BlockCursor(SimSign& sign, EffectBlock block) : sign_(sign), line_(sign.cursor.line) {
    if (block.count > 1) sign_.cursor.line = block.first;
}

BlockCursor::~BlockCursor() {
    sign_.cursor.line = line_;
}

}  // namespace effects

EffectBlock effectBlock(SignRenderer& r) {
    const std::uint8_t mask = r.state.writtenLines & 0x07;
    const auto& t = r.sign.tallCount;
    const auto& saved = r.sign.savedTallCount;
    switch (mask) {
        case 0: return {1, 0};
        case 0b011: return {1, 2};
        case 0b110: return {2, 2};
        case 0b101:
        case 0b111: return {1, 3};
        default: break;
    }
    int line = std::clamp(r.sign.cursor.line, 1, SIGN_LINES);
    auto k = static_cast<std::size_t>(line - 1);
    if (t[k] == 0 && saved[k] == 0) return {line, 1};
    if (t[0] != 0 && t[2] != 0) return {1, 3};
    if (line == 1) return {1, 2};
    if (line == 3) return {2, 2};
    bool upper = (t[1] != 0 && t[0] != 0) || (t[1] == 0 && saved[0] != 0);
    return {upper ? 1 : 2, 2};
}

}  // namespace gm::simulator
