// One column byte into the LineBuffers: the matrix rotations, the double-height split of slim and
// wide, and the first write of a panel to a line.

#include <array>

#include "placement.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_rendering.h"
#include "simulator/sign_screen.h"

namespace gm::simulator {

namespace {

using namespace placement;

// Glyph row to the rows it lights, for the two halves of a double-height column.
struct RowMap {
    int from;
    std::uint8_t toBits;
};
// Lower half, in the next line: row 3 to row 0, row 4 to rows 1-2, row 5 to 3-4, row 6 to 5-6.
constexpr std::array<RowMap, 4> LOWER_HALF = {{{3, 0x01}, {4, 0x06}, {5, 0x18}, {6, 0x60}}};
// Upper half on an 8-row line: row 0 to rows 1-2, row 1 to 3-4, row 2 to 5-6, row 3 to 7. On a
// 7-row line it sits one row higher.
constexpr std::array<RowMap, 4> UPPER_HALF = {{{0, 0x06}, {1, 0x18}, {2, 0x60}, {3, 0x80}}};

std::uint8_t mapRows(std::uint8_t column, const std::array<RowMap, 4>& map) {
    unsigned out = 0;
    for (const RowMap& m : map)
        if (column >> m.from & 1) out |= m.toBits;
    return static_cast<std::uint8_t>(out);
}

// Bit 7 to bit 0: 7-dot content moves one row down.
std::uint8_t rotateDown(std::uint8_t column) {
    return static_cast<std::uint8_t>(column << 1 | column >> 7);
}

void clearLineNumber(SignRenderer& r, int line) {
    lineBuffer(r, line).fill(0);
    r.sign.tallCount[static_cast<std::size_t>(line - 1)] = 0;
}

}  // namespace

void putColumn(SignRenderer& r, std::uint8_t column) {
    const SignGeometry g = r.geometry();
    const int line = r.sign.cursor.line;
    if (r.sign.sizeMode == SizeMode::NORMAL) {
        std::uint8_t stored = column;
        if (g.matrix) {
            if (g.lines == 2 && line == 2)
                stored = rotateDown(column);
            else if (g.lines == 1 && (r.state.travel() || r.state.sizeSwitch))
                stored = rotateDown(column);
        }
        markLineWritten(r, line);
        store(r, line, stored);
        return;
    }
    if (line < SIGN_LINES) {
        markLineWritten(r, line + 1);
        store(r, line + 1, mapRows(column, LOWER_HALF));
    }
    std::uint8_t upper = mapRows(column, UPPER_HALF);
    if (!g.matrix) upper = static_cast<std::uint8_t>(upper >> 1);
    markLineWritten(r, line);
    store(r, line, upper);
    setPairTallCounts(r);
}

void markLineWritten(SignRenderer& r, int line) {
    if (r.state.travel() || line < 1 || line > SIGN_LINES) return;
    auto k = static_cast<std::size_t>(line - 1);
    if (!r.state.lineWritten[k]) {
        clearLineNumber(r, line);
        clearTallNeighbours(r);
    }
    r.state.lineWritten[k] = true;
    r.state.writtenLines = static_cast<std::uint8_t>(r.state.writtenLines | 1u << k);
}

void clearTallNeighbours(SignRenderer& r) {
    auto& saved = r.sign.savedTallCount;
    if (saved[1] == 0) return;
    auto clearNeighbour = [&r, &saved](int line) {
        auto k = static_cast<std::size_t>(line - 1);
        if (r.state.lineWritten[k]) return;
        clearLineNumber(r, line);
        if (r.pacing.mode == EditorMode::REVIEW) renderAllLines(r, LineSource::LINE_BUFFERS);
        saved[k] = 0;
        r.state.writtenLines = static_cast<std::uint8_t>(r.state.writtenLines | 1u << k);
    };
    switch (r.sign.cursor.line) {
        case 1:
            if (saved[0] != 0) {
                clearNeighbour(2);
                if (saved[2] != 0) clearNeighbour(3);
            }
            break;
        case 2:
            if (saved[0] != 0) clearNeighbour(1);
            if (saved[2] != 0) clearNeighbour(3);
            break;
        case 3:
            if (saved[2] != 0) {
                clearNeighbour(2);
                clearNeighbour(3);
            }
            if (saved[0] != 0) clearNeighbour(1);
            break;
        default: break;
    }
}

}  // namespace gm::simulator
