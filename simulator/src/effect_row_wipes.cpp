// The row effects over a block: the wipes up and down behind a dark boundary row, and the shutter.
// A single line builds its masks as it goes; pairs and three lines read theirs from data/.

#include <span>

#include "data/effect_tables.h"
#include "effect_steps.h"
#include "simulator/sign_lines.h"

namespace gm::simulator {

namespace {

using namespace effects;
using data::RowMasks;

// Old rows kept (ANDed on the shadow line), new rows ORed in from the LineBuffer.
void applyWipe(SignRenderer& r, EffectBlock b, std::span<const RowMasks> perLine) {
    for (int j = 0; j < b.count; ++j) {
        LineBuffer& shadow = shadowLine(r, b.first + j);
        const LineBuffer& fresh = bufferLine(r, b.first + j);
        RowMasks m = perLine[static_cast<std::size_t>(j)];
        for (std::size_t x = 0; x < shadow.size(); ++x)
            shadow[x] = static_cast<std::uint8_t>((shadow[x] & m.oldRows) | (fresh[x] & m.newRows));
    }
    showStep(r, LineSource::SHADOW_LINES, ROW_WIPE_STEP_TICKS);
}

template <std::size_t Lines, std::size_t Steps>
void wipeByTable(SignRenderer& r, EffectBlock b,
                 const std::array<std::array<RowMasks, Lines>, Steps>& table) {
    for (const auto& step : table) applyWipe(r, b, step);
}

enum class Direction { UP, DOWN };

void rowWipe(SignRenderer& r, Direction d) {
    EffectBlock b = effectBlock(r);
    if (b.count == 0) {
        rewindLine(r);
        return;
    }
    BlockCursor cursor(r.sign, b);
    if (b.count == 1) {
        // Up: the new rows grow from the bottom (00h, 80h, C0h ... FEh) as the old ones shrink
        // from it (7Fh, 3Fh ... 00h); down the mirror image. Then the whole new panel.
        RowMasks m = d == Direction::UP ? RowMasks{0x7F, 0x00} : RowMasks{0xFE, 0x00};
        for (int i = 0; i < 8; ++i) {
            applyWipe(r, b, std::span(&m, 1));
            if (d == Direction::UP) {
                m.newRows = static_cast<std::uint8_t>(m.newRows >> 1 | 0x80);
                m.oldRows = static_cast<std::uint8_t>(m.oldRows >> 1);
            } else {
                m.newRows = static_cast<std::uint8_t>(m.newRows << 1 | 0x01);
                m.oldRows = static_cast<std::uint8_t>(m.oldRows << 1);
            }
        }
        RowMasks whole{0x00, 0xFF};
        applyWipe(r, b, std::span(&whole, 1));
    } else if (b.count == 2) {
        wipeByTable(r, b,
                    d == Direction::UP ? data::WIPE_UP_PAIR_MASKS : data::WIPE_DOWN_PAIR_MASKS);
    } else {
        wipeByTable(r, b,
                    d == Direction::UP ? data::WIPE_UP_THREE_MASKS : data::WIPE_DOWN_THREE_MASKS);
    }
    rewindLine(r);
}

// Closing: the shadow lines ANDed with the kept rows. Opening: the new rows stored.
template <std::size_t Lines, std::size_t Steps>
void shutterByTable(SignRenderer& r, EffectBlock b,
                    const std::array<std::array<std::uint8_t, Lines>, Steps>& close,
                    const std::array<std::array<std::uint8_t, Lines>, Steps>& open) {
    for (const auto& step : close) {
        for (int j = 0; j < b.count; ++j)
            for (std::uint8_t& c : shadowLine(r, b.first + j))
                c &= step[static_cast<std::size_t>(j)];
        showStep(r, LineSource::SHADOW_LINES, SHUTTER_STEP_TICKS);
    }
    for (const auto& step : open) {
        for (int j = 0; j < b.count; ++j) {
            LineBuffer& shadow = shadowLine(r, b.first + j);
            const LineBuffer& fresh = bufferLine(r, b.first + j);
            for (std::size_t x = 0; x < shadow.size(); ++x)
                shadow[x] = fresh[x] & step[static_cast<std::size_t>(j)];
        }
        showStep(r, LineSource::SHADOW_LINES, SHUTTER_STEP_TICKS);
    }
}

constexpr std::array<std::array<std::uint8_t, 1>, 4> SHUTTER_CLOSE_ONE = {
    {{0x7E}, {0x3C}, {0x18}, {0x00}}};
constexpr std::array<std::array<std::uint8_t, 1>, 4> SHUTTER_OPEN_ONE = {
    {{0x18}, {0x3C}, {0x7E}, {0xFF}}};

}  // namespace

void effectWipeUp(SignRenderer& r) {
    rowWipe(r, Direction::UP);
}

void effectWipeDown(SignRenderer& r) {
    rowWipe(r, Direction::DOWN);
}

void effectShutter(SignRenderer& r) {
    EffectBlock b = effectBlock(r);
    if (b.count == 0) {
        rewindLine(r);
        return;
    }
    {
        BlockCursor cursor(r.sign, b);
        if (b.count == 1) {
            shutterByTable(r, b, SHUTTER_CLOSE_ONE, SHUTTER_OPEN_ONE);
        } else {
            if (b.count == 2)
                shutterByTable(r, b, data::SHUTTER_CLOSE_PAIR_MASKS, data::SHUTTER_OPEN_PAIR_MASKS);
            else
                shutterByTable(r, b, data::SHUTTER_CLOSE_THREE_MASKS,
                               data::SHUTTER_OPEN_THREE_MASKS);
            saveLines(r);
            showStep(r, LineSource::SHADOW_LINES, SHUTTER_STEP_TICKS);
        }
    }
    rewindLine(r);
}

}  // namespace gm::simulator
