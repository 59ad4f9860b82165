#pragma once
// What the transition effects share: the step, the block of lines as one column of dot rows, and
// the lines of the written-lines mask.

#include <cstdint>

#include "simulator/renderer_state.h"
#include "simulator/sign_effects.h"
#include "simulator/sign_screen.h"
#include "simulator/sim_sign.h"

namespace gm::simulator::effects {

// L as the simulator uses it.
int signLength(SignRenderer& r);
// Line `line` (1-3) is in the written-lines mask.
bool written(SignRenderer& r, int line);

LineBuffer& shadowLine(SignRenderer& r, int line);
LineBuffer& bufferLine(SignRenderer& r, int line);

// Column x of the block's lines in `set` as block rows (bit 8j + r is row r of the block's line j).
std::uint32_t blockColumn(const LineSet& set, EffectBlock block, int x);
void setBlockColumn(LineSet& set, EffectBlock block, int x, std::uint32_t rows);
// All block rows lit.
inline std::uint32_t blockRows(EffectBlock block) {
    return block.rows() >= 32 ? ~0u : (1u << block.rows()) - 1;
}

// One shown step: renders `source`, showFrame, stepTimer := ticks. With 0 ticks it also lets the
// current retrace pass, so the next step is shown at the next one.
void showStep(SignRenderer& r, LineSource source, int ticks);

// While a pair or three lines run, the current line is the block's first; restored at the end.
class BlockCursor {
  public:
    BlockCursor(SimSign& sign, EffectBlock block);
    ~BlockCursor();
    BlockCursor(const BlockCursor&) = delete;
    BlockCursor& operator=(const BlockCursor&) = delete;

  private:
    SimSign& sign_;
    int line_;
};

}  // namespace gm::simulator::effects
