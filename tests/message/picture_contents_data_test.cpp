// The picture table of contents' pages against the picture library: every picture in its cell
// with the library's name and its animation mark, one for one, and the cells after 100 blank.

#include <gtest/gtest.h>

#include <string>

#include "data/picture_contents_screen.h"
#include "data/picture_library.h"

namespace gm::data {
namespace {

// The 20 characters of column k (0-3), line r of a page (19 for the last column).
std::string cellText(const ContentsPage& page, int k, int r) {
    std::string line(page.at(static_cast<std::size_t>(r)));
    return line.substr(static_cast<std::size_t>(k) * 20, k < 3 ? 20 : 19);
}

TEST(PictureContentsPages, LinesAreSeventyNineCharacters) {
    for (const ContentsPage* page : {&CONTENTS_PAGE_1, &CONTENTS_PAGE_2})
        for (std::string_view line : *page) EXPECT_EQ(line.size(), CONTENTS_LINE_LENGTH) << line;
}

TEST(PictureContentsPages, EveryPictureStandsInItsCellWithTheLibrarysNameAndMark) {
    int seen = 0;
    for (int page = 1; page <= 2; ++page)
        for (int k = 0; k < 4; ++k)
            for (int r = 0; r < 13; ++r) {
                const int n = page == 1 ? 13 * k + r + 1 : 53 + 13 * k + r;
                if (n > PICTURE_COUNT) continue;
                ++seen;
                const std::string cell =
                    cellText(page == 1 ? CONTENTS_PAGE_1 : CONTENTS_PAGE_2, k, r);
                std::string number = std::to_string(n);
                EXPECT_EQ(cell.substr(0, 3), std::string(3 - number.size(), ' ') + number) << cell;
                const bool animated = pictureView(n).frames > 1;
                // 44 is written "44 -Aladdin's Lamp", without the blank after the dash.
                const std::string mark = n == 44 ? " -" : animated ? " * " : " - ";
                EXPECT_EQ(cell.substr(3, mark.size()), mark) << "picture " << n << ": " << cell;
                std::string name(pictureName(n));
                std::string shown = cell.substr(3 + mark.size());
                shown.erase(shown.find_last_not_of(' ') + 1);
                EXPECT_EQ(shown, name) << "picture " << n;
            }
    EXPECT_EQ(seen, PICTURE_COUNT);
}

TEST(PictureContentsPages, PageTwoEndsWithTheListEndAndBlankCells) {
    EXPECT_EQ(cellText(CONTENTS_PAGE_2, 3, 9), "    ** list end ** ");
    for (int r = 10; r < 13; ++r)
        EXPECT_EQ(cellText(CONTENTS_PAGE_2, 3, r), std::string(19, ' ')) << r;
}

}  // namespace
}  // namespace gm::data
