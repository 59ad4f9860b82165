#pragma once
// Where the simulated sign lies in the FrameBuffer, derived from the configuration record.

#include <cstdint>

#include "config/config_record.h"

namespace gm::simulator {

// Dot columns a LineBuffer holds: the most the preview shows.
inline constexpr int LINE_COLUMNS = 128;
// Sign lines the simulator holds.
inline constexpr int SIGN_LINES = 3;

struct SignGeometry {
    int configuredLength = 0;  // L as the configuration holds it
    // L as the simulator uses it: at most LINE_COLUMNS, rounded down to a multiple of 4 (the
    // rendering's group). Longer signs show their first LINE_COLUMNS columns.
    int length = 0;
    int lines = 1;         // N, the configured count held to 1..SIGN_LINES
    bool matrix = false;   // display mode 'M': 8 dot rows a line, otherwise 7
    int origin = 0;        // X0 = (160 - length) / 4: byte column of the first dot
    int dotRows = 0;       // R = N x 8, minus 1 for one line or normal mode
    int copyRows = 0;      // R + 8 FrameBuffer rows reach video memory
    int lengthBarRow = 0;  // R + 5
    // The configured sign is longer than the preview: the frame carries a mark saying so.
    bool longerThanShown = false;
};

SignGeometry signGeometry(const config::ConfigRecord& record);

// FrameBuffer row of dot row 0 of sign line `line` (1-3).
inline int lineTopRow(int line) {
    return 2 + 8 * (line - 1);
}

}  // namespace gm::simulator
