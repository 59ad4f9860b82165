#pragma once
// Helpers shared by the character, picture and column placement.

#include <cstdint>

#include "simulator/sign_renderer.h"

namespace gm::simulator::placement {

inline int signLength(SignRenderer& r) {
    return r.geometry().length;
}

inline LineBuffer& lineBuffer(SignRenderer& r, int line) {
    return r.sign.lines[static_cast<std::size_t>(line - 1)];
}

// Where the next column goes: the write position, or the last column in travel mode, where
// columns enter the sign.
inline int writeColumn(SignRenderer& r) {
    return r.state.travel() ? signLength(r) - 1 : r.sign.cursor.column;
}

// One column placed: the write position moves on (travel mode keeps writing the last column).
inline void advance(SignRenderer& r) {
    if (r.state.travel()) return;
    ++r.sign.cursor.column;
    --r.sign.cursor.remaining;
}

inline bool lineFull(SignRenderer& r) {
    return r.sign.cursor.remaining <= 0;
}

// DOS character 07h.
inline void ringBell(SignRenderer& r) {
    r.host.bell();
}

// The tallCount a tall column sets: the columns used so far, or the whole line in travel mode.
inline std::uint16_t tallExtent(SignRenderer& r) {
    int length = signLength(r);
    return static_cast<std::uint16_t>(r.state.travel() ? length : length - r.sign.cursor.remaining);
}

// The tallCounts of the double-height pair of the current line.
inline void setPairTallCounts(SignRenderer& r) {
    std::uint16_t extent = tallExtent(r);
    r.sign.tallCount[1] = extent;
    if (r.sign.cursor.line == 1) r.sign.tallCount[0] = extent;
    if (r.sign.cursor.line == 2) r.sign.tallCount[2] = extent;
}

// Stores a column byte in line `line` (1-3) at the write column, within the line.
inline void store(SignRenderer& r, int line, std::uint8_t column) {
    int x = writeColumn(r);
    if (line < 1 || line > SIGN_LINES || x < 0 || x >= LINE_COLUMNS) return;
    lineBuffer(r, line)[static_cast<std::size_t>(x)] = column;
}

}  // namespace gm::simulator::placement
