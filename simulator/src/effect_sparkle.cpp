// The sparkle (dark dots running over the new panel) and the dissolve (the old panel crumbling
// away, the new one building up).

#include "data/effect_tables.h"
#include "effect_steps.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

// The count is taken modulo 8. With n = 0 the left shift puts m wholly above the low byte and the
// cast drops it, so m comes back unchanged. 0x01 rotated by 1 gives 0x80.
std::uint8_t rotateRight(std::uint8_t m, int n) {
    n &= 7;
    return static_cast<std::uint8_t>((m >> n | m << (8 - n)) & 0xFF);
}

// Clear mask bits are the rows that change: with 0xFE, KEEP darkens row 0, and the other branch
// ORs in row 0 of the new panel without removing old dots.
void applyDissolve(std::uint8_t& shadow, std::uint8_t fresh, data::DissolveRule rule,
                   std::uint8_t mask) {
    if (rule == data::DissolveRule::KEEP)
        shadow &= mask;
    else
        shadow = static_cast<std::uint8_t>(shadow | (fresh & ~mask));
}

}  // namespace

void effectSparkle(SignRenderer& r) {
    const int length = signLength(r);
    for (std::size_t step = 0; step < data::SPARKLE_START_MASKS.size(); ++step) {
        // Copying the new panel again undoes the dark dots of the previous step.
        saveLines(r);
        std::uint8_t m = data::SPARKLE_START_MASKS[step];
        // Steps 1, 3, 5 ... start at column 0, steps 2, 4, 6 ... at column 2.
        for (int x = step % 2 == 0 ? 0 : 2; x < length; x += 4) {
            for (int line = 1; line <= SIGN_LINES; ++line) {
                auto i = static_cast<std::size_t>(x);
                if (written(r, line)) shadowLine(r, line)[i] = bufferLine(r, line)[i] & m;
                // The dark dot moves down a row per line visited, 0xFE, 0xFD ... 0x7F, then 0xFF
                // masks nothing once before 0xFE returns. Unwritten lines advance it too, so the
                // pattern doesn't depend on which lines are written.
                m = m != 0xFF ? static_cast<std::uint8_t>(m * 2 + 1) : std::uint8_t{0xFE};
            }
        }
        showStep(r, LineSource::SHADOW_LINES, SPARKLE_STEP_TICKS);
    }
    saveLines(r);
    rewindLine(r);
}

void effectDissolve(SignRenderer& r, bool contentPending) {
    if (!isPlayback(r.pacing.mode) || !contentPending) {
        rewindLine(r);
        return;
    }
    const int length = signLength(r);
    for (const data::DissolveStep& step : data::DISSOLVE_STEPS) {
        if (step.rule == data::DissolveRule::CLEAR) {
            for (int line = 1; line <= SIGN_LINES; ++line)
                if (written(r, line)) shadowLine(r, line).fill(0);
        } else {
            // Each step starts again from its table masks; an empty one leaves its columns
            // untouched.
            std::optional<std::uint8_t> even = step.evenMask, odd = step.oddMask;
            for (int x = 0; x + 1 < length; x += 2) {
                for (int line = 1; line <= SIGN_LINES; ++line) {
                    if (!written(r, line)) continue;
                    auto i = static_cast<std::size_t>(x);
                    LineBuffer& shadow = shadowLine(r, line);
                    const LineBuffer& fresh = bufferLine(r, line);
                    if (even) applyDissolve(shadow[i], fresh[i], step.rule, *even);
                    if (odd) applyDissolve(shadow[i + 1], fresh[i + 1], step.rule, *odd);
                }
                // Rotating after the line loop gives all lines of a column pair the same mask.
                if (even) even = rotateRight(*even, step.rotate);
                if (odd) odd = rotateRight(*odd, step.rotate);
            }
        }
        showStep(r, LineSource::SHADOW_LINES, DISSOLVE_STEP_TICKS);
    }
    // Ends on the complete new panel, whatever dots the masks left over.
    saveLines(r);
    showStep(r, LineSource::SHADOW_LINES, DISSOLVE_STEP_TICKS);
    rewindLine(r);
}

}  // namespace gm::simulator
