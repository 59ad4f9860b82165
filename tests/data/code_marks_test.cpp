#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <stdexcept>

#include "data/code_marks.h"

namespace gm::data {
namespace {

// The unused codes 94h and B0h have a blank mark.
bool blankByDesign(uint8_t code) {
    // A further blank mark has to be added here, or the checks on blank and distinct marks will
    // fail.
    return code == 0x94 || code == 0xB0;
}

TEST(CodeMarks, CoverEveryControlCodeInOrder) {
    const auto marks = codeMarks();
    // 80h to B3h makes 34h, or 52, codes. A wrong size stops the test here, before the loop
    // compares each index with its code.
    ASSERT_EQ(marks.size(), 52u);
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i].code, 0x80 + i);
}

TEST(CodeMarks, EveryMarkHasAStandInAndAPattern) {
    for (const CodeMark& mark : codeMarks()) {
        SCOPED_TRACE(testing::Message() << std::hex << int{mark.code});
        EXPECT_NE(mark.standIn, 0u);
        EXPECT_GE(mark.standIn, 0x20u);
        EXPECT_EQ(mark.blank(), blankByDesign(mark.code));
        for (size_t r = 0; r < 8; ++r) {
            // The character's pixels must be part of the whole pattern. With rows F0h, character
            // rows 30h leave 0, while 0Fh would leave 0Fh and fail.
            EXPECT_EQ(mark.characterRows[r] & ~mark.rows[r], 0) << "row " << r;
        }
    }
}

TEST(CodeMarks, VisibleStandInsTellTheCodesApart) {
    std::set<char32_t> seen;
    for (const CodeMark& mark : codeMarks()) {
        if (blankByDesign(mark.code)) {
            EXPECT_EQ(mark.standIn, U' ');
            continue;
        }
        EXPECT_NE(mark.standIn, U' ') << std::hex << int{mark.code};
        EXPECT_TRUE(seen.insert(mark.standIn).second) << std::hex << int{mark.code};
    }
}

TEST(CodeMarks, PatternsTellTheCodesApart) {
    std::set<std::array<uint8_t, 16>> seen;
    for (const CodeMark& mark : codeMarks()) {
        if (blankByDesign(mark.code)) continue;
        // Both row sets go into the key, so two marks of the same shape still differ if other
        // pixels belong to the character.
        std::array<uint8_t, 16> look{};
        std::copy(mark.rows.begin(), mark.rows.end(), look.begin());
        std::copy(mark.characterRows.begin(), mark.characterRows.end(), look.begin() + 8);
        EXPECT_TRUE(seen.insert(look).second) << std::hex << int{mark.code};
    }
}

TEST(CodeMarks, SmallDotAndCursorBlock) {
    const CodeMark& dot = codeMark(0x98);
    int lit = 0;
    // Adds up the lit pixels of all eight rows; the dot may have one to four.
    for (uint8_t row : dot.rows) lit += std::popcount(row);
    EXPECT_GT(lit, 0);
    EXPECT_LE(lit, 4);
    for (uint8_t row : codeMark(0x99).rows) EXPECT_EQ(row, 0xFF);
}

TEST(CodeMarks, ColoursAreTheMarkColours) {
    for (const CodeMark& mark : codeMarks()) {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const uint8_t colour = mark.colourAt(r, c);
                EXPECT_TRUE(colour == 0 || colour == MARK_COLOUR_SYMBOL ||
                            colour == MARK_COLOUR_CHARACTER);
            }
        }
    }
    // In the top row of 8Eh the leftmost pixel belongs to the symbol and the rightmost is unlit.
    EXPECT_EQ(codeMark(0x8E).colourAt(0, 0), MARK_COLOUR_SYMBOL);
    EXPECT_EQ(codeMark(0x8E).colourAt(0, 7), 0);
}

// 7Fh and B4h lie just outside the range and 80h and B3h just inside it, so an end that is off by
// one shows. codeMark throws for a code without a mark, so callers that may hold one should ask
// hasCodeMark first.
TEST(CodeMarks, OtherCodesHaveNoMark) {
    for (uint8_t code : {0x00, 0x0D, 0x7F, 0xB4, 0xFF}) {
        EXPECT_FALSE(hasCodeMark(code));
        EXPECT_THROW(codeMark(code), std::out_of_range);
    }
    EXPECT_TRUE(hasCodeMark(0x80));
    EXPECT_TRUE(hasCodeMark(0xB3));
}

}  // namespace
}  // namespace gm::data
