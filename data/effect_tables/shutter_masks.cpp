// The shutter masks of the two- and three-line blocks, kept as data: the old panel closes to the
// block's middle one row at each edge a step, then the new panel opens from it.

#include "data/effect_tables.h"

namespace gm::data {

// Shutter closing over a pair: the old rows still shown after each step, upper line first.
const std::array<std::array<std::uint8_t, 2>, 8> SHUTTER_CLOSE_PAIR_MASKS = {{
    {0xFE, 0x7F},  // step 1
    {0xFC, 0x3F},  // step 2
    {0xF8, 0x1F},  // step 3
    {0xF0, 0x0F},  // step 4
    {0xE0, 0x07},  // step 5
    {0xC0, 0x03},  // step 6
    {0x80, 0x01},  // step 7
    {0x00, 0x00},  // step 8
}};

// Shutter opening over a pair: the new rows shown in each step.
const std::array<std::array<std::uint8_t, 2>, 8> SHUTTER_OPEN_PAIR_MASKS = {{
    {0x80, 0x01},  // step 1
    {0xC0, 0x03},  // step 2
    {0xE0, 0x07},  // step 3
    {0xF0, 0x0F},  // step 4
    {0xF8, 0x1F},  // step 5
    {0xFC, 0x3F},  // step 6
    {0xFE, 0x7F},  // step 7
    {0xFF, 0xFF},  // step 8
}};

// Shutter closing over three lines.
const std::array<std::array<std::uint8_t, 3>, 12> SHUTTER_CLOSE_THREE_MASKS = {{
    {0xFE, 0xFF, 0x7F},  // step 1
    {0xFC, 0xFF, 0x3F},  // step 2
    {0xF8, 0xFF, 0x1F},  // step 3
    {0xF0, 0xFF, 0x0F},  // step 4
    {0xE0, 0xFF, 0x07},  // step 5
    {0xC0, 0xFF, 0x03},  // step 6
    {0x80, 0xFF, 0x01},  // step 7
    {0x00, 0xFF, 0x00},  // step 8
    {0x00, 0x7E, 0x00},  // step 9
    {0x00, 0x3C, 0x00},  // step 10
    {0x00, 0x18, 0x00},  // step 11
    {0x00, 0x00, 0x00},  // step 12
}};

// Shutter opening over three lines.
const std::array<std::array<std::uint8_t, 3>, 12> SHUTTER_OPEN_THREE_MASKS = {{
    {0x00, 0x18, 0x00},  // step 1
    {0x00, 0x3C, 0x00},  // step 2
    {0x00, 0x7E, 0x00},  // step 3
    {0x00, 0xFF, 0x00},  // step 4
    {0x80, 0xFF, 0x01},  // step 5
    {0xC0, 0xFF, 0x03},  // step 6
    {0xE0, 0xFF, 0x07},  // step 7
    {0xF0, 0xFF, 0x0F},  // step 8
    {0xF8, 0xFF, 0x1F},  // step 9
    {0xFC, 0xFF, 0x3F},  // step 10
    {0xFE, 0xFF, 0x7F},  // step 11
    {0xFF, 0xFF, 0xFF},  // step 12
}};

}  // namespace gm::data
