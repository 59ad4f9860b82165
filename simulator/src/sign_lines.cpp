/*
 * Works on the line buffers, where a line is a row of column bytes with column 0 at the left end.
 * saveLines and restoreLines carry content to and from the shadow set, and scrollStep shifts lines
 * left so that a travelling picture can write its next column. The rest clears lines or rewinds
 * the cursor.
 */
#include "simulator/sign_lines.h"

#include <algorithm>

#include "platform/pc.h"
#include "simulator/sim_sign.h"

namespace gm::simulator {

namespace {

std::size_t currentIndex(SignRenderer& r) {
    return static_cast<std::size_t>(std::clamp(r.sign.cursor.line, 1, SIGN_LINES) - 1);
}

// Stops at zero, because an unsigned counter would wrap to 65535.
void decrementWhereSet(std::uint16_t& counter) {
    if (counter != 0) --counter;
}

// With length 120, columns 1-119 move to 0-118 and column 119 goes dark. The counters drop even
// when the length is 0, and the early return then keeps length - 1 from indexing before the line.
void moveLineLeft(SignRenderer& r, std::size_t k, int length) {
    decrementWhereSet(r.sign.tallCount[k]);
    decrementWhereSet(r.sign.leaveCount[k]);
    if (length <= 0) return;
    LineBuffer& line = r.sign.lines[k];
    std::copy(line.begin() + 1, line.begin() + length, line.begin());
    line[static_cast<std::size_t>(length - 1)] = 0;
}

}  // namespace

void clearLine(SignRenderer& r) {
    currentLineBuffer(r).fill(0);
    r.sign.tallCount[currentIndex(r)] = 0;
}

void clearShadowLine(SignRenderer& r) {
    r.sign.shadowLines[currentIndex(r)].fill(0);
    r.sign.savedTallCount[currentIndex(r)] = 0;
}

// The tall counts stay as they are; resetSimSign zeroes them itself.
void clearAllLines(SignRenderer& r) {
    for (LineBuffer& line : r.sign.lines) line.fill(0);
    for (LineBuffer& line : r.sign.shadowLines) line.fill(0);
}

void saveLines(SignRenderer& r) {
    r.sign.shadowLines = r.sign.lines;
    r.sign.savedTallCount = r.sign.tallCount;
}

void restoreLines(SignRenderer& r) {
    r.sign.lines = r.sign.shadowLines;
}

// A remaining count equal to the full length marks the line as unused, which moveToLine tests.
void rewindLine(SignRenderer& r) {
    r.sign.cursor.column = 0;
    r.sign.cursor.remaining = r.geometry().length;
    r.sign.savedTallCount = r.sign.tallCount;
}

void scrollStep(SignRenderer& r) {
    const SimSign& s = r.sign;
    bool t1 = s.tallCount[0] != 0;
    bool t3 = s.tallCount[2] != 0;
    std::array<bool, SIGN_LINES> toMove{};
    switch (s.cursor.line) {
        case 1:
            toMove[0] = true;
            toMove[1] = t1 || s.sizeMode == SizeMode::WIDE;
            toMove[2] = toMove[1] && t3;
            break;
        case 2:
            toMove[1] = true;
            toMove[0] = t1;
            toMove[2] = s.sizeMode != SizeMode::NORMAL || t3;
            break;
        case 3:
            toMove[2] = true;
            toMove[1] = t3;
            toMove[0] = t3 && t1;
            break;
        default: break;
    }
    // Content left behind on another line in travel mode still has to leave the sign.
    for (std::size_t k = 0; k < toMove.size(); ++k)
        if (s.leaveCount[k] != 0) toMove[k] = true;

    int length = r.geometry().length;
    // Interrupts stay off until all chosen lines have moved, so a handler cannot find joined lines
    // one column apart.
    r.host.disableInterrupts();
    for (std::size_t k = 0; k < toMove.size(); ++k)
        if (toMove[k]) moveLineLeft(r, k, length);
    r.host.enableInterrupts();
}

}  // namespace gm::simulator
