#pragma once
// Helpers shared by the character, picture and column placement.

#include <cstdint>

#include "platform/pc.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_geometry.h"
#include "simulator/sim_sign.h"

namespace gm::simulator::placement {

inline int signLength() {
    return currentGeometry().length;
}

inline LineBuffer& lineBuffer(int line) {
    return simSign.lines[static_cast<std::size_t>(line - 1)];
}

// Where the next column goes: the write position, or the last column in travel mode, where
// columns enter the sign.
inline int writeColumn() {
    return renderer.travel() ? signLength() - 1 : simSign.cursor.column;
}

// One column placed: the write position moves on (travel mode keeps writing the last column).
inline void advance() {
    if (renderer.travel()) return;
    ++simSign.cursor.column;
    --simSign.cursor.remaining;
}

inline bool lineFull() {
    return simSign.cursor.remaining <= 0;
}

// DOS character 07h.
inline void ringBell() {
    dos::writeChar(0x07);
}

// The tallCount a tall column sets: the columns used so far, or the whole line in travel mode.
inline std::uint16_t tallExtent() {
    int length = signLength();
    return static_cast<std::uint16_t>(renderer.travel() ? length
                                                        : length - simSign.cursor.remaining);
}

// The tallCounts of the double-height pair of the current line.
inline void setPairTallCounts() {
    std::uint16_t extent = tallExtent();
    simSign.tallCount[1] = extent;
    if (simSign.cursor.line == 1) simSign.tallCount[0] = extent;
    if (simSign.cursor.line == 2) simSign.tallCount[2] = extent;
}

// Stores a column byte in line `line` (1-3) at the write column, within the line.
inline void store(int line, std::uint8_t column) {
    int x = writeColumn();
    if (line < 1 || line > SIGN_LINES || x < 0 || x >= LINE_COLUMNS) return;
    lineBuffer(line)[static_cast<std::size_t>(x)] = column;
}

}  // namespace gm::simulator::placement
