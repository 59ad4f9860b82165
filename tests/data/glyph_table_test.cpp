/*
 * Checks the glyph table at two levels: the raw bytes, and the columns glyphColumns hands out for
 * a code. The table opens with 256 two-byte offsets, low byte first, followed by records of one
 * width byte and that many column bytes. Several codes may point at one record, so tests that
 * measure records first gather the distinct offsets. The expected sizes, widths and sharing groups
 * depend on each other, so a changed glyph usually means changing several of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/glyph_table.h"

namespace gm::data {
namespace {

// The offset counts from the start of the table: bytes 0x00 0x02 give 0 + 2 * 256 = 512, the first
// byte after the 256 * 2 bytes of offsets. The shift binds tighter than the |, so only the high
// byte is moved.
size_t offsetOf(std::span<const uint8_t> table, unsigned code) {
    return table[code * 2] | static_cast<size_t>(table[code * 2 + 1]) << 8;
}

std::string hex(unsigned code) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", code);
    return text;
}

TEST(GlyphTable, IsExactly1904Bytes) {
    EXPECT_EQ(glyphTableBytes().size(), 1904u);
}

TEST(GlyphTable, EveryRecordLiesInsideTheTable) {
    const auto table = glyphTableBytes();
    for (unsigned code = 0; code < 256; ++code) {
        const size_t at = offsetOf(table, code);
        // These two stop the test when they fail, because the width is read through the offset
        // right after them.
        ASSERT_GE(at, 512u) << hex(code);
        ASSERT_LT(at, table.size()) << hex(code);
        const unsigned width = table[at];
        EXPECT_GE(width, 1u) << hex(code);
        EXPECT_LE(width, 9u) << hex(code);
        // A record takes its width byte plus its columns, and may end exactly at the table's end.
        EXPECT_LE(at + 1 + width, table.size()) << hex(code);
    }
}

TEST(GlyphTable, RecordsFollowEachOtherWithoutGapsToTheEnd) {
    const auto table = glyphTableBytes();
    // The set drops the repeats of shared records and sorts the rest, so the walk meets each
    // record once, in table order.
    std::set<size_t> starts;
    for (unsigned code = 0; code < 256; ++code) starts.insert(offsetOf(table, code));
    size_t expected = 512;
    for (size_t at : starts) {
        EXPECT_EQ(at, expected);
        // A record of width 5 at 512 must be followed by one at 518. A later start is a gap and an
        // earlier one an overlap; both fail.
        expected = at + 1 + table[at];
    }
    EXPECT_EQ(expected, table.size());
}

TEST(GlyphTable, NoColumnLightsAnEighthRow) {
    // Bit 7 would be the eighth row; glyphs use the lower seven bits.
    for (unsigned code = 0; code < 256; ++code) {
        for (uint8_t column : glyphColumns(static_cast<uint8_t>(code))) {
            EXPECT_EQ(column & 0x80, 0) << hex(code);
        }
    }
}

// A run of codes with one width; both ends belong to the run.
struct WidthCase {
    unsigned first;
    unsigned last;
    unsigned width;
};

// Widths of the standard set.
constexpr WidthCase STANDARD_WIDTHS[] = {
    {0x01, 0x01, 5}, {0x02, 0x02, 6}, {0x03, 0x03, 7}, {0x10, 0x10, 6}, {0x11, 0x11, 4},
    {0x12, 0x19, 6}, {0x1B, 0x1B, 1}, {0x20, 0x20, 2}, {0x21, 0x21, 4}, {0x22, 0x22, 1},
    {0x23, 0x23, 7}, {0x24, 0x24, 5}, {0x25, 0x25, 6}, {0x26, 0x26, 4}, {0x27, 0x27, 1},
    {0x28, 0x29, 2}, {0x2A, 0x2B, 6}, {0x2C, 0x2C, 1}, {0x2D, 0x2D, 3}, {0x2E, 0x2E, 1},
    {0x2F, 0x30, 4}, {0x31, 0x31, 3}, {0x32, 0x39, 4}, {0x3A, 0x3B, 1}, {0x3C, 0x3C, 6},
    {0x3D, 0x3D, 5}, {0x3E, 0x3E, 6}, {0x3F, 0x3F, 4}, {0x40, 0x40, 5}, {0x41, 0x44, 6},
    {0x45, 0x46, 5}, {0x47, 0x48, 6}, {0x49, 0x49, 4}, {0x4A, 0x4B, 6}, {0x4C, 0x4C, 5},
    {0x4D, 0x4D, 7}, {0x4E, 0x56, 6}, {0x57, 0x57, 7}, {0x58, 0x5A, 6}, {0x5B, 0x5B, 7},
    {0x5E, 0x5E, 7}, {0x5F, 0x5F, 4}, {0x60, 0x60, 7}, {0x61, 0x68, 4}, {0x69, 0x69, 3},
    {0x6A, 0x6C, 4}, {0x6D, 0x6E, 5}, {0x6F, 0x73, 4}, {0x74, 0x74, 5}, {0x75, 0x75, 4},
    {0x76, 0x77, 5}, {0x78, 0x78, 4}, {0x79, 0x79, 5}, {0x7A, 0x7A, 4}, {0x7B, 0x7B, 8},
    {0x7C, 0x7C, 4}, {0x7E, 0x7E, 7},
};

TEST(GlyphTable, StandardSetHasItsWidths) {
    for (const WidthCase& c : STANDARD_WIDTHS) {
        // Codes missing from the list, such as 0x5C, are not checked here; they belong to the
        // shared blank in the groups below.
        for (unsigned code = c.first; code <= c.last; ++code) {
            EXPECT_EQ(glyphColumns(static_cast<uint8_t>(code)).size(), c.width) << hex(code);
        }
    }
}

// Codes of the unique set with a glyph of their own design (not shared with a standard code).
bool ownUniqueGlyph(unsigned code) {
    // The ranges hold 106 codes. Taking away the six that reuse a standard record leaves 100 for
    // which this returns true.
    const bool defined = (code >= 0x81 && code <= 0x83) || (code >= 0x90 && code <= 0x99) ||
                         code == 0x9B || (code >= 0xA0 && code <= 0xDB) ||
                         (code >= 0xDE && code <= 0xFC) || code == 0xFE;
    const bool sharesStandard = code == 0x83 || code == 0x9B || code == 0xA0 || code == 0xBA ||
                                code == 0xBB || code == 0xFC;
    return defined && !sharesStandard;
}

TEST(GlyphTable, UniqueSetIsBoxedAndSixToNineWide) {
    const auto table = glyphTableBytes();
    for (unsigned code = 0x80; code < 0x100; ++code) {
        if (!ownUniqueGlyph(code)) continue;
        const auto columns = glyphColumns(static_cast<uint8_t>(code));
        EXPECT_GE(columns.size(), 6u) << hex(code);
        EXPECT_LE(columns.size(), 9u) << hex(code);
        // 0x7F lights all seven rows, so the first and last columns are the sides of the box.
        EXPECT_EQ(columns.front(), 0x7F) << hex(code);
        EXPECT_EQ(columns.back(), 0x7F) << hex(code);
        // 0x41 is bits 0 and 6, the top and bottom rows, which must be lit in every column to
        // close the box.
        for (uint8_t column : columns) EXPECT_EQ(column & 0x41, 0x41) << hex(code);
        // 1904 - 797 = 1107: the unique set's own records fill the end of the table, behind
        // everything shared with the standard set.
        EXPECT_GE(offsetOf(table, code), 1107u) << hex(code) << " lies in the fixed part";
    }
}

TEST(GlyphTable, UniqueRecordsOfTheirOwnTake797Bytes) {
    const auto table = glyphTableBytes();
    std::set<size_t> own;
    for (unsigned code = 0x80; code < 0x100; ++code) {
        if (ownUniqueGlyph(code)) own.insert(offsetOf(table, code));
    }
    size_t bytes = 0;
    // Each distinct record counts once, with its width byte. The 100 codes give 96 records because
    // four pairs share within the set: 90h/CFh, A2h/A7h, ACh/AEh and B0h/EFh.
    for (size_t at : own) bytes += 1 + table[at];
    EXPECT_EQ(own.size(), 96u);
    EXPECT_EQ(bytes, 797u);
}

// Which codes show one record: the shared groups, the one shared blank, the escape blank;
// every other code has a record of its own.
TEST(GlyphTable, CodesShareExactlyTheListedRecords) {
    // Keep the codes of a group in ascending order, since whole lists are compared below.
    const std::vector<std::vector<unsigned>> groups = {
        {0x22, 0x27},
        {0x2C, 0x2E},
        {0x30, 0x6F},
        {0x10, 0x4F},
        {0x03, 0x83},
        {0x20, 0xA0},
        {0x7C, 0xFC},
        {0x90, 0xCF},
        {0xA2, 0xA7},
        {0xAC, 0xAE},
        {0xB0, 0xEF},
        {0x3A, 0x3B, 0xBA, 0xBB},
        {0x1B, 0x9B},
        {0x00, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x1A, 0x1C,
         0x1D, 0x1E, 0x1F, 0x5C, 0x5D, 0x7D, 0x7F, 0x80, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A,
         0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xDC, 0xDD, 0xFD, 0xFF},
    };
    // The pointers lead into groups, which must stay unchanged while this map is in use.
    std::map<unsigned, const std::vector<unsigned>*> groupOf;
    for (const auto& group : groups) {
        for (unsigned code : group) groupOf[code] = &group;
    }
    const auto table = glyphTableBytes();
    std::map<size_t, std::vector<unsigned>> byRecord;
    // Codes arrive in rising order, so each record's list comes out sorted.
    for (unsigned code = 0; code < 256; ++code) byRecord[offsetOf(table, code)].push_back(code);
    for (const auto& [at, codes] : byRecord) {
        // Looking up the first code is enough: a group split over two records gives two partial
        // lists, and an extra code makes the list too long, so both fail the comparison.
        const auto found = groupOf.find(codes.front());
        if (found == groupOf.end()) {
            EXPECT_EQ(codes.size(), 1u) << hex(codes.front()) << " shares a record";
        } else {
            EXPECT_EQ(codes, *found->second) << hex(codes.front()) << "'s group";
        }
    }
}

TEST(GlyphTable, BlanksAreOneEmptyColumn) {
    for (uint8_t code : {0x00, 0x1B, 0x9B, 0xFF}) {
        const auto columns = glyphColumns(code);
        ASSERT_EQ(columns.size(), 1u) << hex(code);
        EXPECT_EQ(columns[0], 0) << hex(code);
    }
    const auto table = glyphTableBytes();
    // The two blanks look the same but must remain separate records.
    EXPECT_NE(offsetOf(table, 0x00), offsetOf(table, 0x1B));
}

struct TellingGlyph {
    uint8_t code;
    std::vector<uint8_t> columns;
};

TEST(GlyphTable, TellingGlyphsAreExact) {
    // Bit 0 is the top row: in 41h, 0x09 lights rows 0 and 3, the two crossbars, while 0x7E leaves
    // the top corners dark.
    const TellingGlyph cases[] = {
        {0x41, {0x7E, 0x7F, 0x09, 0x09, 0x7F, 0x7E}},
        {0x30, {0x3E, 0x41, 0x41, 0x3E}},
        {0x10, {0x3E, 0x7F, 0x41, 0x41, 0x7F, 0x3E}},
        {0x7C, {0x06, 0x09, 0x09, 0x06}},
        {0xC1, {0x7F, 0x43, 0x41, 0x75, 0x75, 0x41, 0x43, 0x7F}},
    };
    for (const TellingGlyph& c : cases) {
        const auto columns = glyphColumns(c.code);
        EXPECT_EQ(std::vector<uint8_t>(columns.begin(), columns.end()), c.columns) << hex(c.code);
    }
}

TEST(GlyphTable, EveryDrawnGlyphLightsSomething) {
    const auto table = glyphTableBytes();
    const size_t blank = offsetOf(table, 0x00);
    const size_t escape = offsetOf(table, 0x1B);
    const size_t space = offsetOf(table, 0x20);
    for (unsigned code = 0; code < 256; ++code) {
        const size_t at = offsetOf(table, code);
        // Comparing offsets instead of codes also skips the codes that share these blank records,
        // such as A0h with 20h.
        if (at == blank || at == escape || at == space) continue;
        const auto columns = glyphColumns(static_cast<uint8_t>(code));
        EXPECT_TRUE(std::any_of(columns.begin(), columns.end(), [](uint8_t c) { return c; }))
            << hex(code);
    }
}

}  // namespace
}  // namespace gm::data
