/*
 * Checks the size rules of a graphic: how many fields fit, how many bytes its stream takes and
 * which limit a bad shape breaks first. All three rest on a column taking 1, 2 or 3 bytes at
 * height 7, 16 or 24, and on caps of 50 fields and 3000 bytes.
 */
#include <gtest/gtest.h>

#include "graphics/graphic_limits.h"

using namespace gm::graphics;

TEST(GraphicLimits, MaximumFieldsByLengthAndHeight) {
    struct Case {
        int length, height, expect;
    };
    // The smaller cap wins: 21 columns at height 24 take 63 bytes, and 3000 div 63 is 47, while 1
    // column would allow 1000 and is held to 50. Length 0 must give 0 without being divided by.
    const Case cases[] = {
        {80, 7, 37},                             // 3000 div 80
        {128, 16, 11},                           // 3000 div 256
        {128, 24, 7},                            // 3000 div 384
        {128, 7, 23},  {60, 7, 50},              // exactly 50 x 60 = 3000 bytes
        {61, 7, 49},   {1, 24, 50},              // the field count caps before the bytes do
        {20, 24, 50},  {21, 24, 47}, {0, 7, 0},  // no such length
        {129, 7, 0},   {10, 8, 0},               // no such height
        {10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maximumFields(c.length, c.height), c.expect)
            << "length " << c.length << " height " << c.height;
}

TEST(GraphicLimits, StreamLengthIsOneByteAColumnForEveryLine) {
    struct Case {
        GraphicShape shape;
        std::size_t expect;
    };
    // Fields * length * bytes per column, so 2 * 10 * 2 = 40. An unknown height or no fields gives
    // 0.
    const Case cases[] = {
        {{2, 10, 16}, 40},  // with the 33-byte header, a file of 73 bytes
        {{1, 1, 7}, 1},       {{1, 128, 24}, 384}, {{37, 80, 7}, 2960},
        {{7, 128, 24}, 2688}, {{3, 5, 9}, 0},      {{0, 5, 7}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(streamLength(c.shape), c.expect)
            << c.shape.fields << "x" << c.shape.length << "x" << c.shape.height;
}

TEST(GraphicLimits, ShapeFaultNamesTheFirstBrokenLimit) {
    struct Case {
        GraphicShape shape;
        ShapeFault expect;
    };
    // Height is judged first, then length, then fields. The order matters because the field
    // maximum is 0 for a bad height or length, which would otherwise be reported as a field fault.
    const Case cases[] = {
        {{1, 1, 7}, ShapeFault::None},
        {{50, 60, 7}, ShapeFault::None},
        {{51, 1, 7}, ShapeFault::Fields},
        {{38, 80, 7}, ShapeFault::Fields},  // 38 x 80 = 3040 bytes
        {{11, 128, 16}, ShapeFault::None},
        {{12, 128, 16}, ShapeFault::Fields},
        {{8, 128, 24}, ShapeFault::Fields},
        {{0, 10, 16}, ShapeFault::Fields},
        {{1, 0, 16}, ShapeFault::Length},
        {{1, 129, 16}, ShapeFault::Length},
        {{1, 10, 15}, ShapeFault::Height},
        {{0, 0, 0}, ShapeFault::Height},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkShape(c.shape), c.expect)
            << c.shape.fields << "x" << c.shape.length << "x" << c.shape.height;
}
