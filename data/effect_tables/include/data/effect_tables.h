#pragma once
// The fixed tables of the sign's transition effects: the row masks of the wipes and the shutter
// over two- and three-line blocks, the burst and spark frames, and the sparkle and dissolve masks.
// Bit 0 of a mask or column byte is a line's top dot row.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace gm::data {

// One line of a block in one wipe step: the old panel's rows still shown (ANDed on the shadow
// line) and the new panel's rows shown (the LineBuffer ANDed with it, ORed in).
struct RowMasks {
    std::uint8_t oldRows;
    std::uint8_t newRows;
};

// Steps 0..R of the wipes over a pair (R = 16) and three lines (R = 24), the block's first line
// first.
extern const std::array<std::array<RowMasks, 2>, 17> WIPE_UP_PAIR_MASKS;
extern const std::array<std::array<RowMasks, 3>, 25> WIPE_UP_THREE_MASKS;
extern const std::array<std::array<RowMasks, 2>, 17> WIPE_DOWN_PAIR_MASKS;
extern const std::array<std::array<RowMasks, 3>, 25> WIPE_DOWN_THREE_MASKS;

// Shutter steps 1..R/2: the old rows kept while closing (ANDed), the new rows shown while opening
// (the LineBuffer ANDed with it, stored).
extern const std::array<std::array<std::uint8_t, 2>, 8> SHUTTER_CLOSE_PAIR_MASKS;
extern const std::array<std::array<std::uint8_t, 2>, 8> SHUTTER_OPEN_PAIR_MASKS;
extern const std::array<std::array<std::uint8_t, 3>, 12> SHUTTER_CLOSE_THREE_MASKS;
extern const std::array<std::array<std::uint8_t, 3>, 12> SHUTTER_OPEN_THREE_MASKS;

// Frame tables: a frame count, then per frame its width w and w column bytes for each line of the
// block, the first line's first.
extern const std::span<const std::uint8_t> BURST_ONE_LINE;
extern const std::span<const std::uint8_t> BURST_TWO_LINES;
extern const std::span<const std::uint8_t> BURST_THREE_LINES;
extern const std::span<const std::uint8_t> SPARK_ONE_LINE;
extern const std::span<const std::uint8_t> SPARK_TWO_LINES;
extern const std::span<const std::uint8_t> SPARK_THREE_LINES;

// The mask each of the sparkle's 16 steps starts its walk with.
extern const std::array<std::uint8_t, 16> SPARKLE_START_MASKS;

// A dissolve step over the written lines, column pair by column pair: KEEP ANDs the shadow
// column with the mask, ADD ORs in the new panel's column AND NOT the mask, CLEAR darkens the
// lines. A column parity without a mask is left alone. Both masks rotate right by `rotate` bits
// after each pair.
enum class DissolveRule : std::uint8_t { KEEP, CLEAR, ADD };
struct DissolveStep {
    DissolveRule rule;
    std::optional<std::uint8_t> evenMask;
    std::optional<std::uint8_t> oddMask;
    int rotate;
};
// Steps 1-9; step 10 shows the whole new panel.
extern const std::array<DissolveStep, 9> DISSOLVE_STEPS;

}  // namespace gm::data
