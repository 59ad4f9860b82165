// The commands with fields, byte for byte.

#include <gtest/gtest.h>

#include "comm/protocol.h"

namespace gm::comm {
namespace {

// Fields are cut to fit: 1980 goes out as 80, an offset of -12 is held at -9, and a nine-character
// preset loses its last character.
TEST(Commands, ClockTemperaturePresetAndGraphicClear) {
    struct Row {
        std::string made, bytes;
    };
    const Row rows[] = {
        {clockCommand(1, 1, 1980, 0, 0), "CL 01/01/80 00:00\r"},
        {clockCommand(3, 7, 2005, 9, 5), "CL 03/07/05 09:05\r"},
        {clockCommand(12, 31, 1999, 23, 59), "CL 12/31/99 23:59\r"},
        {offsetCommand(0), "OL +0\r"},
        {offsetCommand(-3), "OL -3\r"},
        {offsetCommand(9), "OL +9\r"},
        {offsetCommand(-12), "OL -9\r"},
        {presetCommand("7"), "PL 7\r"},
        {presetCommand("12345678"), "PL 12345678\r"},
        {presetCommand("123456789"), "PL 12345678\r"},
        {clearGraphicCommand(101), "PC 101\r"},
        {clearGraphicCommand(200), "PC 200\r"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.made, r.bytes);
    // The CR counts in the length: "CL " is 3, the date 8, a space 1, the time 5 and the CR 1,
    // which makes 18.
    EXPECT_EQ(clockCommand(3, 7, 2005, 9, 5).size(), 18u);
    EXPECT_EQ(offsetCommand(-3).size(), 6u);
    EXPECT_EQ(clearGraphicCommand(150).size(), 7u);
}

}  // namespace
}  // namespace gm::comm
