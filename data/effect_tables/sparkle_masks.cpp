// The start masks of the sparkle's sixteen steps and the dissolve's ten steps.

#include "data/effect_tables.h"

namespace gm::data {

const std::array<std::uint8_t, 16> SPARKLE_START_MASKS = {
    0xFE, 0xDF, 0xF7, 0xFE, 0xBF, 0xF7, 0xFD, 0xBF, 0xEF, 0xFD, 0x7F, 0xEF, 0xFB, 0x7F, 0xDF, 0xFB,
};

// Steps 1-4 eat the old panel away, 5 clears it, 6-9 build the new one up; the tenth step, the
// whole new panel, is not a mask step.
const std::array<DissolveStep, 9> DISSOLVE_STEPS = {{
    {DissolveRule::KEEP, 0xF7, std::nullopt, 1},
    {DissolveRule::KEEP, 0xAA, 0x55, 2},
    {DissolveRule::KEEP, 0x10, 0x02, 7},
    {DissolveRule::KEEP, 0x40, 0x00, 1},
    {DissolveRule::CLEAR, std::nullopt, std::nullopt, 0},
    {DissolveRule::ADD, std::nullopt, 0xBF, 5},
    {DissolveRule::ADD, 0xEF, 0xFD, 6},
    {DissolveRule::ADD, 0x55, 0xAA, 2},
    {DissolveRule::ADD, 0x08, 0x00, 1},
}};

}  // namespace gm::data
