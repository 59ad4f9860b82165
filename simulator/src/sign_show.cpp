// The FrameBuffer into video memory, started at a vertical retrace so the sign neither flickers
// nor tears.

#include <algorithm>
#include <span>

#include "simulator/editor_mode.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"

namespace gm::simulator {

namespace {

// The sign picture on the screen: the frame's bytes X0 - 1 to X0 + L/2 across, the copied rows
// (two scan lines each) down.
platform::ScreenArea signArea(SignRenderer& r) {
    const SignGeometry& g = r.sign.geometry;
    int left = std::max(g.origin - 1, 0);
    int right = std::min(g.origin + g.length / 2, FRAME_ROW_BYTES - 1);
    int rows = std::min(g.copyRows, FRAME_ROWS);
    return {left * 4, 0, (right - left + 1) * 4, rows * 2};
}

}  // namespace

void showFrameNow(SignRenderer& r) {
    // Polled with interrupts enabled: the virtual PC runs a due tick only at a platform call, so
    // a tick cannot delay the copy, and with interrupts off an overdue tick would keep the
    // virtual clock from ever reaching the retrace.
    while (!r.host.inVerticalRetrace()) {
    }
    copyFrameToVideo(r);
}

void copyFrameToVideo(SignRenderer& r) {
    int rows = std::min(r.sign.geometry.copyRows, FRAME_ROWS);
    std::span<const std::uint8_t> bytes(r.sign.frameBuffer.data(),
                                        static_cast<std::size_t>(rows) * FRAME_ROW_BYTES);
    r.host.showFrame(bytes, signArea(r));
}

void showFrame(SignRenderer& r) {
    if (!isPlayback(r.pacing.mode)) return;
    waitTimers(r);
    showFrameNow(r);
}

}  // namespace gm::simulator
