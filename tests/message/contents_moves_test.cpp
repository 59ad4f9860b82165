// The table of contents' highlight moves over all 104 cells of both pages: each move is undone by
// its opposite, a run of Right (or Down) visits every cell of both pages once before it comes
// back, and Home and End are refused only where they would not move.

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "message_help/picture_contents.h"

namespace gm::message {
namespace {

std::vector<ContentsCell> allCells() {
    std::vector<ContentsCell> cells;
    for (int page = 1; page <= 2; ++page)
        for (std::uint8_t row = 2; row <= 14; ++row)
            for (std::uint8_t column = 0; column <= 60; column += 20)
                cells.push_back({page, row, column});
    return cells;
}

std::string name(ContentsCell c) {
    return "page " + std::to_string(c.page) + " row " + std::to_string(c.row) + " column " +
           std::to_string(c.column);
}

TEST(ContentsMoves, EveryMoveIsUndoneByItsOpposite) {
    const std::pair<ContentsMove, ContentsMove> opposites[] = {
        {ContentsMove::Right, ContentsMove::Left},
        {ContentsMove::Left, ContentsMove::Right},
        {ContentsMove::Down, ContentsMove::Up},
        {ContentsMove::Up, ContentsMove::Down},
        {ContentsMove::OtherPage, ContentsMove::OtherPage},
    };
    for (ContentsCell from : allCells())
        for (auto [move, back] : opposites) {
            std::optional<ContentsCell> to = moveHighlight(from, move);
            ASSERT_TRUE(to) << name(from);
            EXPECT_EQ(moveHighlight(*to, back), from) << name(from);
        }
}

TEST(ContentsMoves, RightAndDownVisitEveryCellOfBothPagesInTurn) {
    for (ContentsMove move : {ContentsMove::Right, ContentsMove::Down}) {
        std::set<std::tuple<int, int, int>> seen;
        ContentsCell c;
        for (int i = 0; i < 104; ++i) {
            seen.insert({c.page, c.row, c.column});
            c = *moveHighlight(c, move);
        }
        EXPECT_EQ(seen.size(), 104u);
        EXPECT_EQ(c, ContentsCell{});
    }
    // Down runs down the columns: row 14 of column 0 goes on to row 2 of column 20.
    EXPECT_EQ(moveHighlight({1, 14, 0}, ContentsMove::Down), (ContentsCell{1, 2, 20}));
    EXPECT_EQ(moveHighlight({2, 14, 60}, ContentsMove::Down), (ContentsCell{1, 2, 0}));
}

TEST(ContentsMoves, HomeAndEndAreRefusedOnlyWhereTheyStand) {
    for (ContentsCell from : allCells()) {
        const bool first = from.row == 2 && from.column == 0;
        const bool last = from.row == 14 && from.column == 60;
        EXPECT_EQ(moveHighlight(from, ContentsMove::Home),
                  first ? std::nullopt : std::optional(ContentsCell{from.page, 2, 0}))
            << name(from);
        EXPECT_EQ(moveHighlight(from, ContentsMove::End),
                  last ? std::nullopt : std::optional(ContentsCell{from.page, 14, 60}))
            << name(from);
    }
}

}  // namespace
}  // namespace gm::message
