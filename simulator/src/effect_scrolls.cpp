// The scrolls: the new panel pushes the old one up or down through the block, a dot row a step.

#include "effect_steps.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

enum class Direction { UP, DOWN };

// Moves the old panel's block column one row on; `entering` (0 or 1) enters at the far edge.
std::uint32_t moveRows(std::uint32_t rows, Direction d, std::uint32_t entering, EffectBlock b) {
    int last = b.rows() - 1;
    if (d == Direction::UP) return rows >> 1 | entering << last;
    return (rows << 1 & blockRows(b)) | entering;
}

void scroll(SignRenderer& r, Direction d) {
    EffectBlock b = effectBlock(r);
    if (b.count == 0) {
        rewindLine(r);
        return;
    }
    BlockCursor cursor(r.sign, b);
    const int last = b.rows() - 1;
    // On a two-line sign the pair is the whole sign: a dark row first parts the panels.
    if (r.geometry().lines == 2 && b.count == 2) {
        for (int x = 0; x < LINE_COLUMNS; ++x)
            setBlockColumn(r.sign.shadowLines, b, x,
                           moveRows(blockColumn(r.sign.shadowLines, b, x), d, 0, b));
        showStep(r, LineSource::SHADOW_LINES, SCROLL_STEP_TICKS);
    }
    for (int step = 0; step < b.rows(); ++step) {
        for (int x = 0; x < LINE_COLUMNS; ++x) {
            std::uint32_t fresh = blockColumn(r.sign.lines, b, x);
            std::uint32_t entering = d == Direction::UP ? fresh & 1 : fresh >> last & 1;
            setBlockColumn(r.sign.shadowLines, b, x,
                           moveRows(blockColumn(r.sign.shadowLines, b, x), d, entering, b));
            // The row that entered is consumed from the new panel.
            setBlockColumn(r.sign.lines, b, x, moveRows(fresh, d, 0, b));
        }
        showStep(r, LineSource::SHADOW_LINES, SCROLL_STEP_TICKS);
    }
    restoreLines(r);
    rewindLine(r);
}

}  // namespace

void effectScrollUp(SignRenderer& r) {
    scroll(r, Direction::UP);
}

void effectScrollDown(SignRenderer& r) {
    scroll(r, Direction::DOWN);
}

}  // namespace gm::simulator
