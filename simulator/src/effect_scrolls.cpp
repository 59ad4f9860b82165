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

void scroll(Direction d) {
    EffectBlock b = effectBlock();
    if (b.count == 0) {
        rewindLine();
        return;
    }
    BlockCursor cursor(b);
    const int last = b.rows() - 1;
    // On a two-line sign the pair is the whole sign: a dark row first parts the panels.
    if (currentGeometry().lines == 2 && b.count == 2) {
        for (int x = 0; x < LINE_COLUMNS; ++x)
            setBlockColumn(simSign.shadowLines, b, x,
                           moveRows(blockColumn(simSign.shadowLines, b, x), d, 0, b));
        showStep(LineSource::SHADOW_LINES, SCROLL_STEP_TICKS);
    }
    for (int step = 0; step < b.rows(); ++step) {
        for (int x = 0; x < LINE_COLUMNS; ++x) {
            std::uint32_t fresh = blockColumn(simSign.lines, b, x);
            std::uint32_t entering = d == Direction::UP ? fresh & 1 : fresh >> last & 1;
            setBlockColumn(simSign.shadowLines, b, x,
                           moveRows(blockColumn(simSign.shadowLines, b, x), d, entering, b));
            // The row that entered is consumed from the new panel.
            setBlockColumn(simSign.lines, b, x, moveRows(fresh, d, 0, b));
        }
        showStep(LineSource::SHADOW_LINES, SCROLL_STEP_TICKS);
    }
    restoreLines();
    rewindLine();
}

}  // namespace

void effectScrollUp() {
    scroll(Direction::UP);
}

void effectScrollDown() {
    scroll(Direction::DOWN);
}

}  // namespace gm::simulator
