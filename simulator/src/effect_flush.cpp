// The flushes: the panel shown as placed from the left edge, or moved against the right edge.

#include <algorithm>

#include "effect_steps.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

// The shadow lines on screen (while a message plays), then back into the LineBuffers.
void showAsShadow(SignRenderer& r) {
    if (isPlayback(r.pacing.mode)) {
        renderAllLines(r, LineSource::SHADOW_LINES);
        showFrame(r);
    }
    r.state.lineWritten.fill(false);
    restoreLines(r);
    rewindLine(r);
}

}  // namespace

void showFlushLeft(SignRenderer& r) {
    if ((r.state.writtenLines & 0x07) == 0) return;
    saveLines(r);
    showAsShadow(r);
}

void showFlushRight(SignRenderer& r) {
    if ((r.state.writtenLines & 0x07) == 0) return;
    saveLines(r);
    const int length = signLength(r);
    if (r.sign.cursor.remaining <= 0) {
        showAsShadow(r);
        return;
    }
    int free = r.sign.cursor.remaining;
    // The blank column after the last character (two in wide size) is not part of the text.
    if (r.state.bank == STANDARD_BANK) ++free;
    if (r.sign.sizeMode == SizeMode::WIDE) ++free;
    free = std::min(free, length);
    const int used = length - free;
    if (r.state.animation.present) r.state.animation.startColumn += free;
    for (int line = 1; line <= SIGN_LINES; ++line) {
        auto k = static_cast<std::size_t>(line - 1);
        if (!r.state.lineWritten[k]) continue;
        LineBuffer& shadow = shadowLine(r, line);
        const LineBuffer& placed = bufferLine(r, line);
        std::fill(shadow.begin(), shadow.begin() + free, 0);
        std::copy(placed.begin(), placed.begin() + used, shadow.begin() + free);
        if (r.sign.tallCount[k] != 0)
            r.sign.tallCount[k] = static_cast<std::uint16_t>(r.sign.tallCount[k] + free);
    }
    showAsShadow(r);
}

}  // namespace gm::simulator
