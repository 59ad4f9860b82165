// The column reveals: two columns of every line a step, copied from the new panel.

#include "effect_steps.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

// The two columns step k copies.
using ColumnsOfStep = std::pair<int, int> (*)(int k, int length);

void reveal(ColumnsOfStep columns) {
    const int length = signLength();
    for (int line = 1; line <= SIGN_LINES; ++line)
        if (written(line)) shadowLine(line).fill(0);
    for (int k = 0; k < length / 2; ++k) {
        auto [a, b] = columns(k, length);
        bool lit = false;
        for (int line = 1; line <= SIGN_LINES; ++line) {
            for (int x : {a, b}) {
                auto i = static_cast<std::size_t>(x);
                shadowLine(line)[i] = bufferLine(line)[i];
                lit = lit || bufferLine(line)[i] != 0;
            }
        }
        // Dark gaps cost neither a frame nor time.
        if (lit) showStep(LineSource::SHADOW_LINES, WIPE_STEP_TICKS);
    }
    restoreLines();
    rewindLine();
}

}  // namespace

void effectWipeIn() {
    reveal([](int k, int length) { return std::pair{k, length - 1 - k}; });
}

void effectWipeOut() {
    reveal([](int k, int length) { return std::pair{length / 2 + k, length / 2 - 1 - k}; });
}

void effectDoubleWipe() {
    reveal([](int k, int length) { return std::pair{k, length / 2 + k}; });
}

}  // namespace gm::simulator
