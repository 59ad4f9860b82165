// The column reveals: two columns of every line a step, copied from the new panel.

#include "effect_steps.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

// The two columns step k copies.
using ColumnsOfStep = std::pair<int, int> (*)(int k, int length);

void reveal(SignRenderer& r, ColumnsOfStep columns) {
    const int length = signLength(r);
    for (int line = 1; line <= SIGN_LINES; ++line)
        if (written(r, line)) shadowLine(r, line).fill(0);
    for (int k = 0; k < length / 2; ++k) {
        auto [a, b] = columns(k, length);
        bool lit = false;
        for (int line = 1; line <= SIGN_LINES; ++line) {
            for (int x : {a, b}) {
                auto i = static_cast<std::size_t>(x);
                shadowLine(r, line)[i] = bufferLine(r, line)[i];
                lit = lit || bufferLine(r, line)[i] != 0;
            }
        }
        // Dark gaps cost neither a frame nor time.
        if (lit) showStep(r, LineSource::SHADOW_LINES, WIPE_STEP_TICKS);
    }
    restoreLines(r);
    rewindLine(r);
}

}  // namespace

void effectWipeIn(SignRenderer& r) {
    reveal(r, [](int k, int length) { return std::pair{k, length - 1 - k}; });
}

void effectWipeOut(SignRenderer& r) {
    reveal(r, [](int k, int length) { return std::pair{length / 2 + k, length / 2 - 1 - k}; });
}

void effectDoubleWipe(SignRenderer& r) {
    reveal(r, [](int k, int length) { return std::pair{k, length / 2 + k}; });
}

}  // namespace gm::simulator
