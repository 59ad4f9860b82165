// Characters into the lines, the centring of a finished line, and the time and temperature
// fields.

#include <algorithm>

#include "data/glyph_table.h"
#include "glyph_placement.h"
#include "placement.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_rendering.h"
#include "simulator/sign_timing.h"

namespace gm::simulator {

namespace placement {

std::size_t placeColumns(std::span<const std::uint8_t> columns, bool doubled) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (int copy = 0; copy < (doubled ? 2 : 1); ++copy) {
            // A column cut in two by the line end counts as placed.
            if (lineFull()) return columns.size() - i - static_cast<std::size_t>(copy);
            putColumn(columns[i]);
            advance();
        }
    }
    return 0;
}

void placeBlankColumns(int count) {
    for (int i = 0; i < count && !lineFull(); ++i) {
        putColumn(0);
        advance();
    }
}

void travelColumn(std::uint8_t column) {
    scrollStep();
    putColumn(column);
    refreshStep();
}

}  // namespace placement

namespace {

using namespace placement;

constexpr std::uint8_t BOLD_DIGIT_BASE = 0x10;
constexpr std::uint8_t COLON = 0x3A;
constexpr std::uint8_t DEGREE_SIGN = 0x7C;

bool wideSize() {
    return simSign.sizeMode == SizeMode::WIDE;
}

void travelCharacter(std::span<const std::uint8_t> columns) {
    for (std::uint8_t column : columns) {
        travelColumn(column);
        if (wideSize()) travelColumn(column);
    }
    // Travelling characters are kept apart by two blank columns, not one.
    if (renderer.bank == STANDARD_BANK)
        for (int i = 0; i < (wideSize() ? 4 : 2); ++i) travelColumn(0);
    saveLines();
}

// A unique-bank character whose cut-off part starts with a blank column and is at least two
// columns long loses only its box edge: that is not worth a bell.
bool quietOverflow(std::span<const std::uint8_t> columns, std::size_t unplaced) {
    return renderer.bank == UNIQUE_BANK && !renderer.pictureBracket && unplaced >= 2 &&
           columns[columns.size() - unplaced] == 0;
}

}  // namespace

void putSignCharacter(std::uint8_t code) {
    if (lineFull()) {
        if (renderer.beep) ringBell();
        return;
    }
    auto columns = data::glyphColumns(static_cast<std::uint8_t>(code + renderer.bank));
    if (renderer.travel()) {
        travelCharacter(columns);
        return;
    }
    std::size_t unplaced = placeColumns(columns, wideSize());
    if (unplaced != 0) {
        if (!quietOverflow(columns, unplaced)) ringBell();
        return;
    }
    if (renderer.bank == STANDARD_BANK) placeBlankColumns(wideSize() ? 2 : 1);
}

void finishLine() {
    SimSign& s = simSign;
    const int length = signLength();
    if (s.cursor.remaining > 0) {
        int free = s.cursor.remaining;
        int p = s.cursor.column;
        // The trailing blank column of the last character is not content.
        if (p > 0 && p <= LINE_COLUMNS && currentLineBuffer()[static_cast<std::size_t>(p - 1)] == 0)
            ++free;
        const int used = std::clamp(length - free, 0, LINE_COLUMNS);
        const int shift = free / 2;
        for (int line = 1; line <= SIGN_LINES; ++line) {
            auto k = static_cast<std::size_t>(line - 1);
            if (!renderer.lineWritten[k]) continue;
            LineBuffer& buffer = lineBuffer(line);
            LineBuffer moved{};
            for (int x = 0; x < used && x + shift < length; ++x)
                moved[static_cast<std::size_t>(x + shift)] = buffer[static_cast<std::size_t>(x)];
            buffer = moved;
            if (s.tallCount[k] != 0)
                s.tallCount[k] = static_cast<std::uint16_t>(s.tallCount[k] + shift);
            AnimationRecord& a = renderer.animation;
            if (a.present && a.line == line) a.startColumn += shift;
        }
    }
    renderer.lineWritten.fill(false);
    s.cursor.column = 0;
    s.cursor.remaining = length;
}

void putTimeField() {
    std::uint8_t bank = renderer.bank;
    renderer.bank = STANDARD_BANK;
    dos::DosTime now = dos::getTime();
    int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    auto bold = [](int digit) { return static_cast<std::uint8_t>(BOLD_DIGIT_BASE + digit); };
    if (hour / 10 != 0) putSignCharacter(bold(hour / 10));
    putSignCharacter(bold(hour % 10));
    putSignCharacter(COLON);
    putSignCharacter(bold(now.minute / 10 % 10));
    putSignCharacter(bold(now.minute % 10));
    renderer.bank = bank;
}

void putTemperatureField(bool celsius) {
    std::uint8_t bank = renderer.bank;
    renderer.bank = STANDARD_BANK;
    putSignCharacter('X');
    putSignCharacter(DEGREE_SIGN);
    putSignCharacter(celsius ? 'C' : 'F');
    renderer.bank = bank;
}

}  // namespace gm::simulator
