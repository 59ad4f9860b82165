// The FrameBuffer into video memory, started at a vertical retrace so the sign neither flickers
// nor tears.

#include <algorithm>
#include <span>

#include "platform/pc.h"
#include "platform/video.h"
#include "retrace.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"

namespace gm::simulator {

namespace {

// The sign picture on the screen: the frame's bytes X0 - 1 to X0 + L/2 across, the copied rows
// (two scan lines each) down.
platform::ScreenArea signArea() {
    const SignGeometry& g = simSign.geometry;
    int left = std::max(g.origin - 1, 0);
    int right = std::min(g.origin + g.length / 2, FRAME_ROW_BYTES - 1);
    int rows = std::min(g.copyRows, FRAME_ROWS);
    return {left * 4, 0, (right - left + 1) * 4, rows * 2};
}

}  // namespace

void showFrameNow() {
    // Polled with interrupts enabled: the virtual PC runs a due tick only at a platform call, so
    // a tick cannot delay the copy, and with interrupts off an overdue tick would keep the
    // virtual clock from ever reaching the retrace.
    while (!inVerticalRetrace()) {
    }
    copyFrameToVideo();
}

void copyFrameToVideo() {
    int rows = std::min(simSign.geometry.copyRows, FRAME_ROWS);
    std::span<const std::uint8_t> bytes(simSign.frameBuffer.data(),
                                        static_cast<std::size_t>(rows) * FRAME_ROW_BYTES);
    pc::disableInterrupts();
    bios::copyToVideo(0, bytes);
    bios::copyToVideo(platform::kOddBankOffset, bytes);
    pc::enableInterrupts();
    pc::noteFrameShown(signArea());
}

void showFrame() {
    if (!isPlayback(editorMode)) return;
    waitTimers();
    showFrameNow();
}

}  // namespace gm::simulator
