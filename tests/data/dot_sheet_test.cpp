/*
 * Pins how a text sheet of dots becomes column bytes: drawings stand side by side in a band, an
 * empty line starts the next band, and malformed text throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dot_sheet.h"

namespace gm::data {
namespace {

TEST(DotSheet, ReadsDrawingsSideBySideAndBandByBand) {
    const auto grids = readDotSheet(R"(
#.  ###
.#  ...

#
#
#
)");
    ASSERT_EQ(grids.size(), 3u);
    EXPECT_EQ(grids[0].width, 2);
    EXPECT_EQ(grids[0].height, 2);
    // Bit 0 is the top row, so the diagonal gives 0x01 then 0x02; the three stacked dots of the
    // last drawing give 1 + 2 + 4 = 0x07.
    EXPECT_EQ(grids[0].columns, (std::vector<uint8_t>{0x01, 0x02}));
    EXPECT_EQ(grids[1].columns, (std::vector<uint8_t>{0x01, 0x01, 0x01}));
    EXPECT_EQ(grids[2].height, 3);
    EXPECT_EQ(grids[2].columns, (std::vector<uint8_t>{0x07}));
    EXPECT_TRUE(grids[0].lit(0, 0));
    EXPECT_FALSE(grids[0].lit(1, 0));
    // A position outside the 2 x 2 drawing reads as unlit.
    EXPECT_FALSE(grids[0].lit(5, 5));
}

struct BadSheet {
    const char* name;
    const char* text;
    const char* says;
};

TEST(DotSheet, RefusesMalformedSheetsNamingTheLine) {
    const BadSheet cases[] = {
        {"ragged drawing", "\n##\n#\n", "line 3: drawing 1 changes width"},
        {"missing drawing", "\n# #\n#\n", "line 3: number of drawings"},
        {"stray character", "\n#x\n", "line 2: unexpected character 'x'"},
        {"nine rows", "\n#\n#\n#\n#\n#\n#\n#\n#\n#\n", "more than 8 rows"},
    };
    for (const BadSheet& c : cases) {
        try {
            readDotSheet(c.text);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(DotSheet, OneDrawingMeansExactlyOne) {
    EXPECT_EQ(readDotDrawing("\n.#.\n###\n").width, 3);
    EXPECT_THROW(readDotDrawing("\n# #\n"), std::invalid_argument);
    EXPECT_THROW(readDotDrawing(""), std::invalid_argument);
}

}  // namespace
}  // namespace gm::data
