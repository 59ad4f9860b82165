// The flash and the type-on: the written lines blink, or show their characters one by one.

#include <vector>

#include "effect_steps.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

bool tall(SignRenderer& r, int line) {
    return r.sign.tallCount[static_cast<std::size_t>(line - 1)] != 0;
}

// The current line and the lines that carry the other halves of its tall content.
std::vector<int> typingGroup(SignRenderer& r) {
    int line = r.sign.cursor.line;
    std::vector<int> group{line};
    if (line == 1 && tall(r, 1)) {
        group.push_back(2);
        if (tall(r, 3)) group.push_back(3);
    } else if (line == 2 && tall(r, 2)) {
        if (tall(r, 1)) group.push_back(1);
        if (tall(r, 3)) group.push_back(3);
    } else if (line == 3 && tall(r, 3)) {
        group.push_back(2);
        if (tall(r, 1)) group.push_back(1);
    }
    return group;
}

}  // namespace

void effectFlash(SignRenderer& r) {
    // Gives the unwritten lines the new panel in the dark phase too; only written lines are
    // blanked.
    saveLines(r);
    for (int line = 1; line <= SIGN_LINES; ++line)
        if (written(r, line)) shadowLine(r, line).fill(0);
    if (isPlayback(r.pacing.mode)) {
        for (int i = 0; i < 3; ++i) {
            showStep(r, LineSource::SHADOW_LINES, FLASH_PHASE_TICKS);
            showStep(r, LineSource::LINE_BUFFERS, FLASH_PHASE_TICKS);
        }
    }
    // The shadow lines were blanked above, even outside playback, so they must take the new panel
    // again.
    saveLines(r);
    rewindLine(r);
}

void effectTypeOn(SignRenderer& r) {
    if ((r.state.writtenLines & 0x07) == 0) {
        rewindLine(r);
        return;
    }
    r.sign.shadowLines = r.sign.lines;
    std::vector<int> group = typingGroup(r);
    for (int line : group) shadowLine(r, line).fill(0);
    showStep(r, LineSource::SHADOW_LINES, TYPE_ON_STEP_TICKS);
    bool inCharacter = false;
    const int length = signLength(r);
    for (int x = 0; x < length; ++x) {
        auto i = static_cast<std::size_t>(x);
        bool lit = false;
        // The whole group is copied before the test, so a column lit in just one half of a tall
        // character counts as lit.
        for (int line : group) {
            shadowLine(r, line)[i] = bufferLine(r, line)[i];
            lit = lit || bufferLine(r, line)[i] != 0;
        }
        // The dark column behind a character shows it.
        if (!lit && inCharacter) showStep(r, LineSource::SHADOW_LINES, TYPE_ON_STEP_TICKS);
        // A run of dark columns gives one step: with columns 0-1 lit and 2-4 dark, only column 2
        // shows a frame.
        inCharacter = lit;
    }
    // Shows a character that reaches the last column, which has no dark column behind it.
    showStep(r, LineSource::SHADOW_LINES, TYPE_ON_STEP_TICKS);
    restoreLines(r);
    rewindLine(r);
}

}  // namespace gm::simulator
