#include "simulator/sign_renderer.h"

#include <algorithm>

#include "simulator/editor_mode.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_screen.h"

namespace gm::simulator {

LineBuffer& currentLineBuffer(SignRenderer& r) {
    // Clamped so that a stray cursor line still gives a valid index.
    int line = std::clamp(r.sign.cursor.line, 1, SIGN_LINES);
    return r.sign.lines[static_cast<std::size_t>(line - 1)];
}

void resetSimSign(SignRenderer& r) {
    SimSign& s = r.sign;
    s.cursor = SignCursor{1, 0, r.geometry().length};
    s.sizeMode = SizeMode::NORMAL;
    s.tallCount.fill(0);
    s.savedTallCount.fill(0);
    s.leaveCount.fill(0);
    resetRendererState(r);
    if (r.resetListener != nullptr) r.resetListener->signReset();
    clearAllLines(r);
    renderAllLines(r, LineSource::LINE_BUFFERS);
    // While a message plays, the next showFrame shows the cleared sign once the timers allow.
    if (!isPlayback(r.pacing.mode)) showFrameNow(r);
}

}  // namespace gm::simulator
