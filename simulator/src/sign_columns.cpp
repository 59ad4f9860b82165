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

void clearLineNumber(int line) {
    lineBuffer(line).fill(0);
    simSign.tallCount[static_cast<std::size_t>(line - 1)] = 0;
}

}  // namespace

void putColumn(std::uint8_t column) {
    const SignGeometry g = currentGeometry();
    const int line = simSign.cursor.line;
    if (simSign.sizeMode == SizeMode::NORMAL) {
        std::uint8_t stored = column;
        if (g.matrix) {
            if (g.lines == 2 && line == 2)
                stored = rotateDown(column);
            else if (g.lines == 1 && (renderer.travel() || renderer.sizeSwitch))
                stored = rotateDown(column);
        }
        markLineWritten(line);
        store(line, stored);
        return;
    }
    if (line < SIGN_LINES) {
        markLineWritten(line + 1);
        store(line + 1, mapRows(column, LOWER_HALF));
    }
    std::uint8_t upper = mapRows(column, UPPER_HALF);
    if (!g.matrix) upper = static_cast<std::uint8_t>(upper >> 1);
    markLineWritten(line);
    store(line, upper);
    setPairTallCounts();
}

void markLineWritten(int line) {
    if (renderer.travel() || line < 1 || line > SIGN_LINES) return;
    auto k = static_cast<std::size_t>(line - 1);
    if (!renderer.lineWritten[k]) {
        clearLineNumber(line);
        clearTallNeighbours();
    }
    renderer.lineWritten[k] = true;
    renderer.writtenLines = static_cast<std::uint8_t>(renderer.writtenLines | 1u << k);
}

void clearTallNeighbours() {
    auto& saved = simSign.savedTallCount;
    if (saved[1] == 0) return;
    auto clearNeighbour = [&saved](int line) {
        auto k = static_cast<std::size_t>(line - 1);
        if (renderer.lineWritten[k]) return;
        clearLineNumber(line);
        if (editorMode == EditorMode::REVIEW) renderAllLines(LineSource::LINE_BUFFERS);
        saved[k] = 0;
        renderer.writtenLines = static_cast<std::uint8_t>(renderer.writtenLines | 1u << k);
    };
    switch (simSign.cursor.line) {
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
