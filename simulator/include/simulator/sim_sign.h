#pragma once
// The simulated sign's state. Every simulator operation works on the one its SignRenderer is
// given (sign_renderer.h).
//
// Content passes three stages: it is laid into the LineBuffers (one byte a dot column), rendered
// into the off-screen FrameBuffer laid out like one bank of CGA mode 4 video memory, and the
// FrameBuffer is copied to both banks of video memory at the start of a vertical retrace.

#include <array>
#include <cstdint>

#include "simulator/sign_geometry.h"

namespace gm::simulator {

// One sign line, column 0 at the left. Bit 0 is the top dot, bit 6 the seventh, bit 7 the eighth
// (shown only in matrix mode); a set bit is a lit dot. Columns at or beyond L are never shown.
using LineBuffer = std::array<std::uint8_t, LINE_COLUMNS>;
// Lines 1, 2, 3 at indices 0, 1, 2: the LineBuffers, and the ShadowLines in which the display
// effects build one panel while the other is shown.
using LineSet = std::array<LineBuffer, SIGN_LINES>;

inline constexpr int FRAME_ROWS = 32;
inline constexpr int FRAME_ROW_BYTES = 80;
// 32 rows of 80 bytes, 4 pixels of 2 bits a byte, leftmost pixel in the top bits. Row k becomes
// screen scan lines 2k and 2k + 1.
using FrameBuffer = std::array<std::uint8_t, FRAME_ROWS * FRAME_ROW_BYTES>;

// Normal, slim or wide (double height over the current line and the one below).
enum class SizeMode : char { NORMAL = 'N', SLIM = 'S', WIDE = 'W' };

struct SignCursor {
    int line = 1;       // current line, 1-3; its LineBuffer is the start (currentLineBuffer)
    int column = 0;     // write position: the column of the current line written next
    int remaining = 0;  // columns remaining on the line: L after a rewind, one fewer a column
};

struct SimSign {
    LineSet lines{};
    LineSet shadowLines{};
    // Per line, index 0-2 for lines 1-3:
    // columns from the left that hold half of slim or wide content of this line or the one above;
    std::array<std::uint16_t, SIGN_LINES> tallCount{};
    // the tallCounts as the last saveLines (or rewindLine) found them;
    std::array<std::uint16_t, SIGN_LINES> savedTallCount{};
    // in travel mode, columns this line must still scroll so that its content leaves the sign.
    std::array<std::uint16_t, SIGN_LINES> leaveCount{};
    SignCursor cursor;
    SizeMode sizeMode = SizeMode::NORMAL;
    FrameBuffer frameBuffer{};
    // Vertical retraces waited after each travel column, 0-3 (from STEP_DELAY_TABLE).
    std::uint8_t stepDelayRetraces = 0;
    // As initSignScreen and drawSignFrame last derived it from the configuration.
    SignGeometry geometry;
};

}  // namespace gm::simulator
