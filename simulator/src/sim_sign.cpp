#include "simulator/sim_sign.h"

#include <algorithm>

#include "simulator/editor_mode.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_screen.h"

namespace gm::simulator {

LineBuffer& currentLineBuffer() {
    int line = std::clamp(simSign.cursor.line, 1, SIGN_LINES);
    return simSign.lines[static_cast<std::size_t>(line - 1)];
}

void resetSimSign() {
    SimSign& s = simSign;
    s.cursor = SignCursor{1, 0, currentGeometry().length};
    s.sizeMode = SizeMode::NORMAL;
    s.tallCount.fill(0);
    s.savedTallCount.fill(0);
    s.leaveCount.fill(0);
    resetRendererState();
    resetInterpreterPart();
    clearAllLines();
    renderAllLines(LineSource::LINE_BUFFERS);
    // While a message plays, the next showFrame shows the cleared sign once the timers allow.
    if (!isPlayback(editorMode)) showFrameNow();
}

}  // namespace gm::simulator
