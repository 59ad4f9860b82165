// The MESSAGE DIRECTORY screen as painted: texts, colours and the areas the list writes into.

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/program_state.h"
#include "data/message_directory_screen.h"
#include "test_support/virtual_station.h"

namespace gm::data {
namespace {

using test::VirtualStation;

TEST(MessageDirectoryScreen, Painted) {
    gm::resetProgramState();
    VirtualStation s;
    s.run([] { console::paintScreen(MESSAGE_DIRECTORY_SCREEN); });

    EXPECT_EQ(s.row(0).substr(31, 17), "MESSAGE DIRECTORY");
    EXPECT_EQ(s.attribute(0, 31), 0x0B);
    EXPECT_EQ(s.attribute(0, 70), 0x0D);
    EXPECT_EQ(s.attribute(0, 75), 0x0D);  // the page digit goes here, in the label's colour

    const std::string header = "┌─ Name ──┬─ Date ┬ Time ┐";
    EXPECT_EQ(s.row(2), header + header + header + "  ");
    EXPECT_EQ(s.attribute(2, 0), 0x1F);  // white on blue (background 9 shows as 1)
    EXPECT_EQ(s.attribute(2, 77), 0x1F);
    EXPECT_EQ(s.attribute(2, 78), 0x07);

    for (int r = 3; r <= 14; ++r) {
        EXPECT_EQ(s.row(r), std::string(80, ' ')) << "row " << r;
        EXPECT_EQ(s.attribute(r, 0), 0x0E) << "row " << r;
        EXPECT_EQ(s.attribute(r, 79), 0x0E) << "row " << r;
    }
    EXPECT_EQ(s.attribute(15, 0), 0x07);
    EXPECT_EQ(s.attribute(21, 0), 0x0C);
    EXPECT_EQ(s.attribute(21, 79), 0x0C);

    std::string rule;
    for (int i = 0; i < 80; ++i) rule += "─";
    EXPECT_EQ(s.row(22), rule);
    EXPECT_EQ(s.row(23),
              " F1 - Create Message    F3 - Rename Message    ESC - Exit    PgUp - Prior page  ");
    EXPECT_EQ(s.row(24),
              " F2 - Edit Message      F4 - Delete Message                  PgDn - Next page   ");
    EXPECT_EQ(s.attribute(24, 78), 0x0B);
    EXPECT_EQ(s.attribute(24, 79), 0x07);
}

}  // namespace
}  // namespace gm::data
