// The flushes: the panel shown as placed from the left edge, or moved against the right edge.

#include <algorithm>

#include "effect_steps.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

// The shadow lines on screen (while a message plays), then back into the LineBuffers.
void showAsShadow() {
    if (isPlayback(editorMode)) {
        renderAllLines(LineSource::SHADOW_LINES);
        showFrame();
    }
    renderer.lineWritten.fill(false);
    restoreLines();
    rewindLine();
}

}  // namespace

void showFlushLeft() {
    if ((renderer.writtenLines & 0x07) == 0) return;
    saveLines();
    showAsShadow();
}

void showFlushRight() {
    if ((renderer.writtenLines & 0x07) == 0) return;
    saveLines();
    const int length = signLength();
    if (simSign.cursor.remaining <= 0) {
        showAsShadow();
        return;
    }
    int free = simSign.cursor.remaining;
    // The blank column after the last character (two in wide size) is not part of the text.
    if (renderer.bank == STANDARD_BANK) ++free;
    if (simSign.sizeMode == SizeMode::WIDE) ++free;
    free = std::min(free, length);
    const int used = length - free;
    if (renderer.animation.present) renderer.animation.startColumn += free;
    for (int line = 1; line <= SIGN_LINES; ++line) {
        auto k = static_cast<std::size_t>(line - 1);
        if (!renderer.lineWritten[k]) continue;
        LineBuffer& shadow = shadowLine(line);
        const LineBuffer& placed = bufferLine(line);
        std::fill(shadow.begin(), shadow.begin() + free, 0);
        std::copy(placed.begin(), placed.begin() + used, shadow.begin() + free);
        if (simSign.tallCount[k] != 0)
            simSign.tallCount[k] = static_cast<std::uint16_t>(simSign.tallCount[k] + free);
    }
    showAsShadow();
}

}  // namespace gm::simulator
