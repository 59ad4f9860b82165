// The burst (and the BIRCH sign's spark) from frame tables, and the spread of the other models.

#include <algorithm>
#include <span>

#include "data/effect_tables.h"
#include "effect_steps.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;

bool lineLit(SignRenderer& r, int line, int length) {
    const LineBuffer& b = bufferLine(r, line);
    return std::any_of(b.begin(), b.begin() + length, [](std::uint8_t c) { return c != 0; });
}

// The table for the mask and the block it is drawn on.
std::span<const std::uint8_t> frameTable(std::uint8_t mask, bool spark, EffectBlock& block) {
    switch (mask) {
        case 0b001:
        case 0b010:
        case 0b100:
            block = {mask == 0b001 ? 1 : mask == 0b010 ? 2 : 3, 1};
            return spark ? data::SPARK_ONE_LINE : data::BURST_ONE_LINE;
        case 0b011:
        case 0b110:
            block = {mask == 0b011 ? 1 : 2, 2};
            return spark ? data::SPARK_TWO_LINES : data::BURST_TWO_LINES;
        default: block = {1, 3}; return spark ? data::SPARK_THREE_LINES : data::BURST_THREE_LINES;
    }
}

// Draws the frames of `table` centred on the block's shadow lines, one shown step each.
void drawFrames(SignRenderer& r, std::span<const std::uint8_t> table, EffectBlock block,
                int ticks) {
    const int length = signLength(r);
    std::size_t at = 1;
    for (int frame = 0; frame < table[0] && at < table.size(); ++frame) {
        int width = table[at++];
        int start = length / 2 - width / 2;
        for (int j = 0; j < block.count; ++j) {
            LineBuffer& shadow = shadowLine(r, block.first + j);
            shadow.fill(0);
            for (int c = 0; c < width && at < table.size(); ++c, ++at) {
                int x = start + c;
                if (x >= 0 && x < LINE_COLUMNS) shadow[static_cast<std::size_t>(x)] = table[at];
            }
        }
        showStep(r, LineSource::SHADOW_LINES, ticks);
    }
}

EffectBlock spreadBlock(std::uint8_t mask) {
    switch (mask) {
        case 0b001: return {1, 1};
        case 0b010: return {2, 1};
        case 0b100: return {3, 1};
        case 0b011: return {1, 2};
        case 0b110: return {2, 2};
        default: return {1, 3};
    }
}

}  // namespace

void effectBurst(SignRenderer& r, bool spark) {
    const int ticks = spark ? SPREAD_STEP_TICKS : BURST_STEP_TICKS;
    if ((r.state.writtenLines & 0x07) == 0) {
        rewindLine(r);
        return;
    }
    const int line = r.sign.cursor.line;
    const int length = signLength(r);
    saveLines(r);
    for (int l = 1; l <= SIGN_LINES; ++l)
        if (written(r, l) && !lineLit(r, l, length))
            r.state.writtenLines =
                static_cast<std::uint8_t>(r.state.writtenLines & ~(1u << (l - 1)));
    std::uint8_t mask = r.state.writtenLines & 0x07;
    if (mask != 0) {
        EffectBlock block;
        std::span<const std::uint8_t> table = frameTable(mask, spark, block);
        drawFrames(r, table, block, ticks);
    }
    showStep(r, LineSource::LINE_BUFFERS, ticks);
    saveLines(r);
    r.sign.cursor.line = line;
    rewindLine(r);
}

void effectSpread(SignRenderer& r, bool contentPending) {
    const std::uint8_t mask = r.state.writtenLines & 0x07;
    if (!contentPending || mask == 0) {
        rewindLine(r);
        return;
    }
    const EffectBlock block = spreadBlock(mask);
    const int rows = block.rows();
    const int half = signLength(r) / 2;
    const int k = half / rows;
    const int wider = half % rows;
    int leftStart = half - k;
    int rightEnd = half + k - 1;
    int width = k;
    for (int s = rows; s >= 1; --s) {
        for (int l = 1; l <= SIGN_LINES; ++l)
            if (written(r, l)) shadowLine(r, l).fill(0);
        for (int j = 0; j < width; ++j) {
            // Each column rises from below the block: s - 1 rows down, what passes the last row
            // lost.
            auto lowered = [&](int x) {
                return blockColumn(r.sign.lines, block, x) << (s - 1) & blockRows(block);
            };
            setBlockColumn(r.sign.shadowLines, block, leftStart + j, lowered(j));
            setBlockColumn(r.sign.shadowLines, block, rightEnd - j, lowered(2 * half - 1 - j));
        }
        showStep(r, LineSource::SHADOW_LINES, SPREAD_STEP_TICKS);
        if (s == 1) break;
        // Of the rows - 1 growths the last `wider` are one column wider, so the last step shows
        // half the sign on each side.
        int growth = rows - s;  // 0-based
        int g = k + (growth >= rows - 1 - wider ? 1 : 0);
        leftStart -= g;
        rightEnd += g;
        width += g;
    }
    rewindLine(r);
}

}  // namespace gm::simulator
