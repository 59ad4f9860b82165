/*
 * Assembles the character generator from the drawings once and serves views into it. takeSheets
 * fills one slot per drawn code, assembleGlyphTable then gives every other code an owner or the
 * shared blank, and only after that are records appended and their offsets written. Any gap, clash
 * or wrong size in the artwork throws std::logic_error, so a table that is returned has passed all
 * these checks.
 */
#include "data/glyph_table.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dot_sheet.h"
#include "glyph_art.h"

namespace gm::data {
namespace {

constexpr int GLYPH_ROWS = 7;
constexpr int BOXED_INNER_ROWS = 5;
constexpr int MAX_WIDTH = 9;
// Bits 0 to 6, one for each of the seven rows; bit 7 stays clear.
constexpr uint8_t ALL_ROWS = 0x7F;

std::string hexCode(unsigned code) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    return std::string{DIGITS[code >> 4 & 15], DIGITS[code & 15], 'h'};
}

// The boxed inverse glyph around five rows of dark strokes: a lit column each side and the
// strokes cut out of lit columns between them, on rows 1-5.
std::vector<uint8_t> boxedColumns(const DotGrid& strokes) {
    std::vector<uint8_t> columns;
    columns.push_back(ALL_ROWS);
    for (uint8_t stroke : strokes.columns) {
        // The shift moves the five stroke rows to rows 1-5, leaving rows 0 and 6 lit as the frame.
        // The first stroke column of code 81h is 1Eh, shifted 3Ch, which leaves 43h.
        columns.push_back(static_cast<uint8_t>(ALL_ROWS & ~(stroke << 1)));
    }
    columns.push_back(ALL_ROWS);
    return columns;
}

std::vector<uint8_t> glyphFromDrawing(unsigned code, const DotGrid& grid) {
    if (grid.height == GLYPH_ROWS) return grid.columns;
    if (grid.height == BOXED_INNER_ROWS) return boxedColumns(grid);
    throw std::logic_error("glyph " + hexCode(code) + " is drawn " + std::to_string(grid.height) +
                           " rows high; glyphs have 7 rows, boxed strokes 5");
}

// Every code's own glyph, or nothing for a code shown with another record.
using OwnGlyphs = std::array<std::optional<std::vector<uint8_t>>, 256>;

void takeSheets(std::span<const GlyphSheet> sheets, OwnGlyphs& own) {
    for (const GlyphSheet& sheet : sheets) {
        // Codes count on through all bands of a sheet, so a drawing inserted in the middle shifts
        // every later one to the next code.
        unsigned code = sheet.firstCode;
        for (const DotGrid& grid : readDotSheet(sheet.dots)) {
            if (code > 0xFF) throw std::logic_error("glyph sheet runs past code FFh");
            if (own[code]) throw std::logic_error("glyph " + hexCode(code) + " drawn twice");
            auto columns = glyphFromDrawing(code, grid);
            // Measured after boxing, which adds two columns: strokes may be at most 7 wide.
            if (columns.empty() || columns.size() > MAX_WIDTH) {
                throw std::logic_error("glyph " + hexCode(code) + " is " +
                                       std::to_string(columns.size()) + " columns wide");
            }
            own[code] = std::move(columns);
            ++code;
        }
    }
}

std::vector<uint8_t> assembleGlyphTable() {
    OwnGlyphs own;
    takeSheets(standardGlyphSheets(), own);
    takeSheets(uniqueGlyphSheets(), own);

    // Which record each code shows: its own, an owner's, or the shared blank (owner -1).
    std::array<int, 256> owner;
    // -2 marks a code that nothing has claimed yet; any left at the end is an error.
    owner.fill(-2);
    for (unsigned code = 0; code < 256; ++code) {
        if (own[code]) owner[code] = static_cast<int>(code);
    }
    // Refuses a code that already has a record of any kind, so a code listed twice among the
    // shares or blanks fails here as well.
    auto claim = [&owner](unsigned code, int target) {
        if (owner[code] != -2) {
            throw std::logic_error("glyph " + hexCode(code) + " is both drawn and shared");
        }
        owner[code] = target;
    };
    for (const SharedGlyph& share : sharedGlyphs()) {
        // The owner must have a drawing itself, so shares never form chains and the record loop
        // can read own[o] directly.
        if (!own[share.owner]) {
            throw std::logic_error("glyph " + hexCode(share.code) + " shares undrawn " +
                                   hexCode(share.owner));
        }
        claim(share.code, share.owner);
    }
    for (uint8_t code : blankGlyphCodes()) claim(code, -1);

    // The 256 two-byte offsets come first and are filled in later, so the first record starts at
    // 512 and its offset is stored as 00h, 02h.
    std::vector<uint8_t> table(512, 0);
    std::array<int, 256> recordAt;
    recordAt.fill(-1);
    int blankAt = -1;
    auto emit = [&table](const std::vector<uint8_t>& columns) {
        const int at = static_cast<int>(table.size());
        table.push_back(static_cast<uint8_t>(columns.size()));
        table.insert(table.end(), columns.begin(), columns.end());
        return at;
    };
    // Records follow in the order of the first code that shows them.
    for (unsigned code = 0; code < 256; ++code) {
        int at;
        if (owner[code] == -2) {
            throw std::logic_error("glyph " + hexCode(code) + " has no record");
        } else if (owner[code] == -1) {
            if (blankAt < 0) blankAt = emit({0x00});
            at = blankAt;
        } else {
            const auto o = static_cast<unsigned>(owner[code]);
            // Indexed by owner, not by code: whichever code of a group comes first emits the
            // record, and the others reuse its offset.
            if (recordAt[o] < 0) recordAt[o] = emit(*own[o]);
            at = recordAt[o];
        }
        table[code * 2] = static_cast<uint8_t>(at & 0xFF);
        table[code * 2 + 1] = static_cast<uint8_t>(at >> 8);
    }
    // Catches any change in artwork or sharing that alters the total; the records must fill
    // exactly 1904 - 512 = 1392 bytes.
    if (table.size() != GLYPH_TABLE_SIZE) {
        throw std::logic_error("glyph table comes to " + std::to_string(table.size()) +
                               " bytes, not " + std::to_string(GLYPH_TABLE_SIZE));
    }
    return table;
}

}  // namespace

std::span<const uint8_t> glyphTableBytes() {
    // If assembly throws, the static stays uninitialised and the next call tries again.
    static const std::vector<uint8_t> table = assembleGlyphTable();
    return table;
}

std::span<const uint8_t> glyphColumns(uint8_t code) {
    const auto table = glyphTableBytes();
    // Low byte first, as assembled: 00h, 02h gives 512. The byte there is the width, and the
    // columns start one past it.
    const size_t at = table[code * 2u] | static_cast<size_t>(table[code * 2u + 1]) << 8;
    return table.subspan(at + 1, table[at]);
}

}  // namespace gm::data
