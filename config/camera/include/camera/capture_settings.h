#pragma once
// The capture's settings, kept for the rest of the run between uses (nothing goes to disk).

#include <cstdint>

namespace gm::camera {

inline constexpr std::uint16_t SOAK_START = 1200;
// The panel shows four digits: the exposure count stays within them.
inline constexpr std::uint16_t SOAK_HIGHEST = 9999;
inline constexpr int LEVEL_HIGHEST = 2;
inline constexpr int WINDOW_COLUMN_HIGHEST = 88;  // 128 image dots less the grid's 40
inline constexpr int IMAGE_LINE_PAIRS = 32;

struct CaptureSettings {
    std::uint16_t soak = SOAK_START;  // exposure: soak x 393 passes of an empty count-down loop
    int level = 2;                    // dots of a cell's pair that must be lit: 0, 1 or 2
    bool invertDots = false;
    int windowColumn = 0;  // first image dot of the grid, 0-88 (whole bytes x 8 + dot offset)
    int windowRow = 0;     // first image line pair of the grid, 0 to 32 - height
    bool operator==(const CaptureSettings&) const = default;
};

// The station's one instance (in the station's state).
extern CaptureSettings& captureSettings;

}  // namespace gm::camera
