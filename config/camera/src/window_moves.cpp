/*
 * Steps the capture window, level and soak within their limits; a change that would cross a limit
 * returns false and leaves the settings as they were.
 */
#include "camera/window_moves.h"

#include <algorithm>

namespace gm::camera {

bool moveWindowRight(CaptureSettings& s) {
    if (s.windowColumn >= WINDOW_COLUMN_HIGHEST) return false;
    ++s.windowColumn;
    return true;
}

bool moveWindowLeft(CaptureSettings& s) {
    if (s.windowColumn == 0) return false;
    // From a multiple of 8 the step is 8, otherwise 1: column 17 goes to 16, then 8, then 0.
    s.windowColumn -= s.windowColumn % 8 == 0 ? 8 : 1;
    return true;
}

bool moveWindowUp(CaptureSettings& s) {
    if (s.windowRow == 0) return false;
    --s.windowRow;
    return true;
}

bool moveWindowDown(CaptureSettings& s, int height) {
    if (s.windowRow >= IMAGE_LINE_PAIRS - height) return false;
    ++s.windowRow;
    return true;
}

bool moveWindowHome(CaptureSettings& s) {
    if (s.windowColumn == 0 && s.windowRow == 0) return false;
    s.windowColumn = 0;
    s.windowRow = 0;
    return true;
}

bool changeLevel(CaptureSettings& s, int by) {
    int level = s.level + by;
    if (level < 0 || level > LEVEL_HIGHEST) return false;
    s.level = level;
    return true;
}

bool changeSoak(CaptureSettings& s, int by) {
    // Summed as int, so a step below 0 is caught before the narrowing to 16 bits could wrap it.
    int soak = s.soak + by;
    if (soak < 0 || soak > SOAK_HIGHEST) return false;
    s.soak = static_cast<std::uint16_t>(soak);
    return true;
}

void keepWindowInside(CaptureSettings& s, int height) {
    // std::clamp needs ordered bounds, so height must not exceed IMAGE_LINE_PAIRS.
    s.windowRow = std::clamp(s.windowRow, 0, IMAGE_LINE_PAIRS - height);
    s.windowColumn = std::clamp(s.windowColumn, 0, WINDOW_COLUMN_HIGHEST);
}

}  // namespace gm::camera
