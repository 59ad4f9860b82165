#pragma once
// The capture screen's setting changes by key. Each returns false, changing nothing, when the
// change is not possible (the screen beeps).

#include "camera/capture_settings.h"

namespace gm::camera {

// Right: one dot, up to a start of 88. Left: one dot, or from a whole-byte position eight dots.
bool moveWindowRight(CaptureSettings& s);
bool moveWindowLeft(CaptureSettings& s);
// Up, Down: one pair of image lines within 0 to 32 - height.
bool moveWindowUp(CaptureSettings& s);
bool moveWindowDown(CaptureSettings& s, int height);
// Home: the top left corner; not possible when already there.
bool moveWindowHome(CaptureSettings& s);
// "=" and "-": level within 0 to 2.
bool changeLevel(CaptureSettings& s, int by);
// "," "." "<" ">": soak by -10, +10, -100, +100 within 0 to SOAK_HIGHEST.
bool changeSoak(CaptureSettings& s, int by);
// A window left beyond the image by a taller graphic's earlier use comes back inside it.
void keepWindowInside(CaptureSettings& s, int height);

}  // namespace gm::camera
