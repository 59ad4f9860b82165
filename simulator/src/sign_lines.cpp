/*
 * Clears, saves, restores and scrolls the sign's dot lines along with the counts kept for them.
 * The lines and tallCount are the working state, shadowLines and savedTallCount the saved one.
 * saveLines() copies both parts, while restoreLines() brings back the dots alone. scrollStep()
 * moves only working lines and chooses them by cursor line, size mode and counts.
 */
#include "simulator/sign_lines.h"

#include <algorithm>

#include "platform/pc.h"
#include "simulator/sim_sign.h"

namespace gm::simulator {

namespace {

// A cursor line out of range takes the nearest line: 0 gives index 0, and 4 gives index 2.
std::size_t currentIndex() {
    return static_cast<std::size_t>(std::clamp(simSign.cursor.line, 1, SIGN_LINES) - 1);
}

void decrementWhereSet(std::uint16_t& counter) {
    if (counter != 0) --counter;
}

void moveLineLeft(std::size_t k, int length) {
    decrementWhereSet(simSign.tallCount[k]);
    decrementWhereSet(simSign.leaveCount[k]);
    // Without this return a length of 0 would make the last column's index -1.
    if (length <= 0) return;
    LineBuffer& line = simSign.lines[k];
    std::copy(line.begin() + 1, line.begin() + length, line.begin());
    line[static_cast<std::size_t>(length - 1)] = 0;
}

}  // namespace

void clearLine() {
    currentLineBuffer().fill(0);
    simSign.tallCount[currentIndex()] = 0;
}

void clearShadowLine() {
    simSign.shadowLines[currentIndex()].fill(0);
    simSign.savedTallCount[currentIndex()] = 0;
}

// Both sets of tall counts keep their values.
void clearAllLines() {
    for (LineBuffer& line : simSign.lines) line.fill(0);
    for (LineBuffer& line : simSign.shadowLines) line.fill(0);
}

void saveLines() {
    simSign.shadowLines = simSign.lines;
    simSign.savedTallCount = simSign.tallCount;
}

void restoreLines() {
    simSign.lines = simSign.shadowLines;
}

void rewindLine() {
    simSign.cursor.column = 0;
    simSign.cursor.remaining = currentGeometry().length;
    simSign.savedTallCount = simSign.tallCount;
}

void scrollStep() {
    const SimSign& s = simSign;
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

    int length = currentGeometry().length;
    pc::disableInterrupts();
    for (std::size_t k = 0; k < toMove.size(); ++k)
        if (toMove[k]) moveLineLeft(k, length);
    pc::enableInterrupts();
}

}  // namespace gm::simulator
