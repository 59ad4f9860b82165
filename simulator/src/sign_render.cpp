// Line buffers into the FrameBuffer: every dot two pixels of colour 3 (half-byte 1111) or dark.

#include <algorithm>

#include "platform/pc.h"
#include "simulator/sign_screen.h"

namespace gm::simulator {

namespace {

const LineBuffer& sourceLine(SignRenderer& r, int line, LineSource source) {
    const LineSet& set = source == LineSource::SHADOW_LINES ? r.sign.shadowLines : r.sign.lines;
    return set[static_cast<std::size_t>(line - 1)];
}

// 1111 where the column has the row's dot lit.
constexpr unsigned dotNibble(std::uint8_t column, std::uint8_t rowBit) {
    return (column & rowBit) ? 0xFu : 0x0u;
}

}  // namespace

void renderLine(SignRenderer& r, int line, LineSource source) {
    SignGeometry now = r.geometry();
    if (line < 1 || line > now.lines) return;
    int origin = r.sign.geometry.origin;
    // A length configured larger since the origin was derived must still end inside the row.
    int columns = std::min(now.length, (FRAME_ROW_BYTES - origin) * 2) & ~3;
    int dotRows = now.matrix ? 8 : 7;
    const LineBuffer& src = sourceLine(r, line, source);

    r.host.disableInterrupts();
    std::uint8_t* rowStart = r.sign.frameBuffer.data() +
                             static_cast<std::size_t>(lineTopRow(line)) * FRAME_ROW_BYTES + origin;
    for (int row = 0; row < dotRows; ++row, rowStart += FRAME_ROW_BYTES) {
        auto rowBit = static_cast<std::uint8_t>(1u << row);
        std::uint8_t* out = rowStart;
        for (int x = 0; x < columns; x += 4, out += 2) {
            // Columns x, x+1 in bits 4-7, 0-3 and x+2, x+3 in bits 12-15, 8-11: stored low byte
            // first, the word is four columns in screen order.
            unsigned word = dotNibble(src[x], rowBit) << 4 | dotNibble(src[x + 1], rowBit) |
                            dotNibble(src[x + 2], rowBit) << 12 |
                            dotNibble(src[x + 3], rowBit) << 8;
            out[0] = static_cast<std::uint8_t>(word & 0xFF);
            out[1] = static_cast<std::uint8_t>(word >> 8);
        }
    }
    r.host.enableInterrupts();
}

void renderAllLines(SignRenderer& r, LineSource source) {
    int lines = r.geometry().lines;
    for (int line = 1; line <= lines; ++line) renderLine(r, line, source);
}

}  // namespace gm::simulator
