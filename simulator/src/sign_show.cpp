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
}

void showFrame() {
    if (!isPlayback(editorMode)) return;
    waitTimers();
    showFrameNow();
}

}  // namespace gm::simulator
