#pragma once
// Drawing the capture screen: the card's image, the preview grid and the status panel.

#include "camera/camera_image.h"
#include "camera/capture_settings.h"
#include "camera/preview_grid.h"

namespace gm::camera {

// The labels SOAK, LEVEL, MODE, OFFSET.
void showPanelLabels();
// The whole image, the grid of the window for `height`, and the panel's values.
void showCapture(const CameraImage& image, const CaptureSettings& settings, int height);

}  // namespace gm::camera
