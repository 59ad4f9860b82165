// The flash and the type-on: the written lines blink, or show their characters one by one.

#include <vector>

#include "effect_steps.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

bool tall(int line) {
    return simSign.tallCount[static_cast<std::size_t>(line - 1)] != 0;
}

// The current line and the lines that carry the other halves of its tall content.
std::vector<int> typingGroup() {
    int line = simSign.cursor.line;
    std::vector<int> group{line};
    if (line == 1 && tall(1)) {
        group.push_back(2);
        if (tall(3)) group.push_back(3);
    } else if (line == 2 && tall(2)) {
        if (tall(1)) group.push_back(1);
        if (tall(3)) group.push_back(3);
    } else if (line == 3 && tall(3)) {
        group.push_back(2);
        if (tall(1)) group.push_back(1);
    }
    return group;
}

}  // namespace

void effectFlash() {
    saveLines();
    for (int line = 1; line <= SIGN_LINES; ++line)
        if (written(line)) shadowLine(line).fill(0);
    if (isPlayback(editorMode)) {
        for (int i = 0; i < 3; ++i) {
            showStep(LineSource::SHADOW_LINES, FLASH_PHASE_TICKS);
            showStep(LineSource::LINE_BUFFERS, FLASH_PHASE_TICKS);
        }
    }
    saveLines();
    rewindLine();
}

void effectTypeOn() {
    if ((renderer.writtenLines & 0x07) == 0) {
        rewindLine();
        return;
    }
    simSign.shadowLines = simSign.lines;
    std::vector<int> group = typingGroup();
    for (int line : group) shadowLine(line).fill(0);
    showStep(LineSource::SHADOW_LINES, TYPE_ON_STEP_TICKS);
    bool inCharacter = false;
    const int length = signLength();
    for (int x = 0; x < length; ++x) {
        auto i = static_cast<std::size_t>(x);
        bool lit = false;
        for (int line : group) {
            shadowLine(line)[i] = bufferLine(line)[i];
            lit = lit || bufferLine(line)[i] != 0;
        }
        // The dark column behind a character shows it.
        if (!lit && inCharacter) showStep(LineSource::SHADOW_LINES, TYPE_ON_STEP_TICKS);
        inCharacter = lit;
    }
    showStep(LineSource::SHADOW_LINES, TYPE_ON_STEP_TICKS);
    restoreLines();
    rewindLine();
}

}  // namespace gm::simulator
