// The table viewer: 20 lines a page, the two footers, PgDn and what ends the table.

#include <gtest/gtest.h>

#include "../../comm/menus/src/menu_steps.h"
#include "../../comm/menus/src/table_viewer.h"
#include "comm_station.h"
#include "platform/pc.h"

namespace gm::comm {
namespace table_viewer_test {

using test::cells;
using test::keys;
using test::Step;
using test::VirtualStation;

// The two footers differ in length, 64 and 61 characters. look() reads 66 cells to cover either
// one, so its callers compare only the leading part.
const std::string kMore = "******** Press <ESC> to return, or <PgDn> for more data ********";
const std::string kEnd = "******** Press <ESC> to return to communication menu ********";

// Both ends are included, and a line ends in a carriage return alone, with no line feed.
std::string lines(int from, int to) {
    std::string t;
    for (int i = from; i <= to; ++i) t += "LINE " + std::to_string(i) + "\r";
    return t;
}

struct Seen {
    std::string first, last, footer;
    int page = -1;
    std::uint8_t colour = 0;
};
Seen look(platform::Machine& m, int lastRow) {
    auto& v = m.video();
    return {cells(v, 0, 0, 10), cells(v, lastRow, 0, 10), cells(v, 22, 10, 66), v.displayPage(),
            v.textAttr(2, 0, 0)};
}

// Twenty lines fill the first page, and the end mark comes only after them. The viewer therefore
// offers more data first, and PgDn leads to an empty page with the end footer.
TEST(TableViewer, ExactlyTwentyLinesShowTheMoreFooterFirstAndTheEndOnThePageAfter) {
    std::vector<Seen> seen;
    std::size_t bellsAtEnd = 0, bellsAfterPgDn = 0;
    int pageAfter = -1;
    VirtualStation* sp = nullptr;
    VirtualStation s(std::vector<Step>{
        [&](platform::Machine& m) {
            seen.push_back(look(m, 19));
            keys({"PgDn"})(m);
        },
        [&](platform::Machine& m) {
            seen.push_back(look(m, 0));
            bellsAtEnd = sp->bells();
            keys({"PgDn"})(m);
        },
        [&](platform::Machine& m) {
            bellsAfterPgDn = sp->bells();
            keys({"Esc"})(m);
        },
    });
    sp = &s;
    s.run([&] {
        viewSignTable(lines(1, 20) + "\x07\r");
        // Read after the viewer returns, to check that page 1 is shown again. Any video mode but 3
        // gives -1, which fails the comparison below.
        pageAfter = bios::videoMode() == 3 ? s.video().displayPage() : -1;
    });
    // An ASSERT, because the lines below index both elements.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "LINE 1    ");
    EXPECT_EQ(seen[0].last, "LINE 20   ");
    EXPECT_EQ(seen[0].footer.substr(0, kMore.size()), kMore);
    EXPECT_EQ(seen[0].page, 2);
    EXPECT_EQ(seen[0].colour, 0x06);
    EXPECT_EQ(seen[1].first, std::string(10, ' '));
    EXPECT_EQ(seen[1].footer.substr(0, kEnd.size()), kEnd);
    EXPECT_EQ(bellsAfterPgDn - bellsAtEnd, 1u);  // PgDn at the end beeps
    EXPECT_EQ(pageAfter, 1);
}

// The > is shown as the last character of the table and what follows it is dropped. A $, which
// ends a string in DOS's own print call, is an ordinary character here.
TEST(TableViewer, AGreaterThanEndsTheTableShownAndTheBellIsNotShown) {
    struct Case {
        std::string reply;
        std::string firstCells;
    };
    const Case cases[] = {
        {"ABC\r<END>REST\x07\r", "ABC"},
        {"A$B\x07\r", "A$B"},
    };
    for (const Case& c : cases) {
        std::string row0, row1, footer;
        VirtualStation s(std::vector<Step>{
            [&](platform::Machine& m) {
                row0 = cells(m.video(), 0, 0, 6);
                row1 = cells(m.video(), 1, 0, 9);
                footer = cells(m.video(), 22, 10, static_cast<int>(kEnd.size()));
                keys({"Esc"})(m);
            },
        });
        s.run([&] { viewSignTable(c.reply); });
        EXPECT_EQ(row0.substr(0, c.firstCells.size()), c.firstCells);
        // The cells after the text must be blank, so a carriage return or bell drawn as a glyph
        // would be caught.
        EXPECT_EQ(row0.substr(c.firstCells.size()), std::string(6 - c.firstCells.size(), ' '));
        // Nine cells are the five of <END> and the four that REST would have taken.
        if (c.reply.find('>') != std::string::npos)
            EXPECT_EQ(row1, "<END>    ");
        else
            EXPECT_EQ(row1, std::string(9, ' '));
        EXPECT_EQ(footer, kEnd);
    }
}

}  // namespace table_viewer_test
}  // namespace gm::comm
