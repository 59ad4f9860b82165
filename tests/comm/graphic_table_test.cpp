// The sign's user graphic table read from its "GI" reply.

#include <gtest/gtest.h>

#include "comm/protocol.h"

namespace gm::comm {
namespace {

GraphicStamp at(const GraphicStamps& s, int number) {
    return s[static_cast<std::size_t>(number - 101)];
}

TEST(GraphicTable, LinesInRangeAreStampedOthersSkipped) {
    GraphicStamps s = parseGraphicTable(
        "100 3A21 0C1E\r"
        "101 3A21 0C1E\r"
        "150 FF00 1738 trailing words\r"
        "201 1111 1111\r"
        "200 0001 0000\r"
        "<END>\r"
        "102 3A21 0C1E\r");
    EXPECT_EQ(at(s, 101), (GraphicStamp{0x3A, 0x21, 0x0C, 0x1E}));
    EXPECT_EQ(at(s, 150), (GraphicStamp{0xFF, 0x00, 0x17, 0x38}));
    EXPECT_EQ(at(s, 200), (GraphicStamp{0x00, 0x01, 0x00, 0x00}));
    EXPECT_FALSE(graphicPresent(at(s, 200))) << "byte 0 zero: absent";
    EXPECT_EQ(at(s, 102), GraphicStamp{}) << "after the line beginning <";
    int present = 0;
    for (const GraphicStamp& g : s) present += graphicPresent(g);
    EXPECT_EQ(present, 2);
}

TEST(GraphicTable, NumberZeroAndTheEndOfTheTextEndTheTable) {
    GraphicStamps s = parseGraphicTable("000 0000 0000\r105 1234 5678\r");
    EXPECT_EQ(at(s, 105), GraphicStamp{});
    s = parseGraphicTable("105 1234 5678");  // no CR: the end of the text ends the line
    EXPECT_EQ(at(s, 105), (GraphicStamp{0x12, 0x34, 0x56, 0x78}));
    s = parseGraphicTable("105 12\r106 ABCD EF01\r");  // too short for a stamp
    EXPECT_EQ(at(s, 105), GraphicStamp{});
    EXPECT_EQ(at(s, 106), (GraphicStamp{0xAB, 0xCD, 0xEF, 0x01}));
    EXPECT_EQ(parseGraphicTable(""), GraphicStamps{});
}

TEST(GraphicTable, DigitsAreTheirLowFourBits) {
    // "1:1" reads as 1, 10, 1 = 201 (":" is 3Ah): skipped; "0?0" is 0*100 + 15*10 = 150.
    GraphicStamps s = parseGraphicTable("1:1 1111 1111\r0?0 0102 0304\r");
    EXPECT_EQ(at(s, 150), (GraphicStamp{1, 2, 3, 4}));
}

}  // namespace
}  // namespace gm::comm
