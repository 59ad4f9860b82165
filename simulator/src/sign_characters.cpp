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

// Room is checked before each copy. Six columns doubled into nine free places fill four columns
// and half of the fifth; the result is 6 - 4 - 1 = 1, so only the sixth counts as unplaced.
std::size_t placeColumns(SignRenderer& r, std::span<const std::uint8_t> columns, bool doubled) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (int copy = 0; copy < (doubled ? 2 : 1); ++copy) {
            // A column cut in two by the line end counts as placed.
            if (lineFull(r)) return columns.size() - i - static_cast<std::size_t>(copy);
            putColumn(r, columns[i]);
            advance(r);
        }
    }
    return 0;
}

void placeBlankColumns(SignRenderer& r, int count) {
    for (int i = 0; i < count && !lineFull(r); ++i) {
        putColumn(r, 0);
        advance(r);
    }
}

void travelColumn(SignRenderer& r, std::uint8_t column) {
    // The lines must move first: in travel mode putColumn writes the last column, and without the
    // shift it would overwrite the column placed before.
    scrollStep(r);
    putColumn(r, column);
    refreshStep(r);
}

}  // namespace placement

namespace {

using namespace placement;

constexpr std::uint8_t BOLD_DIGIT_BASE = 0x10;
constexpr std::uint8_t COLON = 0x3A;
constexpr std::uint8_t DEGREE_SIGN = 0x7C;

bool wideSize(SignRenderer& r) {
    return r.sign.sizeMode == SizeMode::WIDE;
}

void travelCharacter(SignRenderer& r, std::span<const std::uint8_t> columns) {
    for (std::uint8_t column : columns) {
        travelColumn(r, column);
        if (wideSize(r)) travelColumn(r, column);
    }
    // Travelling characters are kept apart by two blank columns, not one.
    if (r.state.bank == STANDARD_BANK)
        for (int i = 0; i < (wideSize(r) ? 4 : 2); ++i) travelColumn(r, 0);
    saveLines(r);
}

// A unique-bank character whose cut-off part starts with a blank column and is at least two
// columns long loses only its box edge: that is not worth a bell.
bool quietOverflow(SignRenderer& r, std::span<const std::uint8_t> columns, std::size_t unplaced) {
    // The test for two unplaced columns comes before the index. With 8 columns and 3 unplaced,
    // columns[5] is the first one cut off.
    return r.state.bank == UNIQUE_BANK && !r.state.pictureBracket && unplaced >= 2 &&
           columns[columns.size() - unplaced] == 0;
}

}  // namespace

// A line already full rings only when beep is on, while a character cut off midway rings
// regardless of that setting unless quietOverflow excuses it. The columns that did fit stay in the
// line, and no blank column follows them.
void putSignCharacter(SignRenderer& r, std::uint8_t code) {
    if (lineFull(r)) {
        if (r.state.beep) ringBell(r);
        return;
    }
    auto columns = r.characters.glyph(static_cast<std::uint8_t>(code + r.state.bank));
    if (r.state.travel()) {
        travelCharacter(r, columns);
        return;
    }
    std::size_t unplaced = placeColumns(r, columns, wideSize(r));
    if (unplaced != 0) {
        if (!quietOverflow(r, columns, unplaced)) ringBell(r);
        return;
    }
    if (r.state.bank == STANDARD_BANK) placeBlankColumns(r, wideSize(r) ? 2 : 1);
}

// Centres the written lines by half the free columns. With length 120, column 21, remaining 99 and
// a blank column 20, free becomes 100, used 20 and shift 50, so the text lands on columns 50 to
// 69. An odd free count leaves the extra column on the right.
void finishLine(SignRenderer& r) {
    SimSign& s = r.sign;
    const int length = signLength(r);
    if (s.cursor.remaining > 0) {
        int free = s.cursor.remaining;
        int p = s.cursor.column;
        // The trailing blank column of the last character is not content.
        if (p > 0 && p <= LINE_COLUMNS &&
            currentLineBuffer(r)[static_cast<std::size_t>(p - 1)] == 0)
            ++free;
        const int used = std::clamp(length - free, 0, LINE_COLUMNS);
        const int shift = free / 2;
        for (int line = 1; line <= SIGN_LINES; ++line) {
            auto k = static_cast<std::size_t>(line - 1);
            if (!r.state.lineWritten[k]) continue;
            LineBuffer& buffer = lineBuffer(r, line);
            // Starts dark, so the columns the text moves away from end up blank, and the
            // overlapping source and target cannot disturb each other.
            LineBuffer moved{};
            for (int x = 0; x < used && x + shift < length; ++x)
                moved[static_cast<std::size_t>(x + shift)] = buffer[static_cast<std::size_t>(x)];
            buffer = moved;
            // Zero marks a line without tall content and must stay zero; other counts are column
            // extents and move with the text.
            if (s.tallCount[k] != 0)
                s.tallCount[k] = static_cast<std::uint16_t>(s.tallCount[k] + shift);
            AnimationRecord& a = r.state.animation;
            if (a.present && a.line == line) a.startColumn += shift;
        }
    }
    // Done for a full line too: the next column written to a line then counts as its first and
    // clears the old content.
    r.state.lineWritten.fill(false);
    s.cursor.column = 0;
    s.cursor.remaining = length;
}

// Hours 0 and 12 both show as 12, and 13 as 1. The hour drops its leading zero but the minutes
// keep theirs, so five past midnight reads 12:05. putSignCharacter adds the bank to each code, so
// the standard bank is set for the field and the caller's bank put back afterwards.
void putTimeField(SignRenderer& r) {
    std::uint8_t bank = r.state.bank;
    r.state.bank = STANDARD_BANK;
    platform::DosTime now = r.host.timeOfDay();
    int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    auto bold = [](int digit) { return static_cast<std::uint8_t>(BOLD_DIGIT_BASE + digit); };
    if (hour / 10 != 0) putSignCharacter(r, bold(hour / 10));
    putSignCharacter(r, bold(hour % 10));
    putSignCharacter(r, COLON);
    putSignCharacter(r, bold(now.minute / 10 % 10));
    putSignCharacter(r, bold(now.minute % 10));
    r.state.bank = bank;
}

void putTemperatureField(SignRenderer& r, bool celsius) {
    std::uint8_t bank = r.state.bank;
    r.state.bank = STANDARD_BANK;
    putSignCharacter(r, 'X');
    putSignCharacter(r, DEGREE_SIGN);
    putSignCharacter(r, celsius ? 'C' : 'F');
    r.state.bank = bank;
}

}  // namespace gm::simulator
