#pragma once
// Camera capture into a frame of the graphic being edited (the graphic editor's F10).

#include "camera/preview_grid.h"

namespace gm::camera {

// Without the card (or one not idle after reset): one beep, and back at once with nothing
// changed. Otherwise the capture screen in mode 4 until F5 (the preview grid is written into
// `frame`, dataChanged is set, true is returned) or ESC (false; nothing written). Either way the
// video mode and the 16 KB of video memory are put back as they were, and the colour select
// register gets the sign screen's palette (CAPTURE_LEAVING_PALETTE). Ctrl-C ends the program. The
// settings are kept in captureSettings.
bool cameraCapture(const CaptureFrame& frame);

}  // namespace gm::camera
