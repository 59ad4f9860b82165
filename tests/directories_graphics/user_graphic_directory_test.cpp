// The USER DEFINED GRAPHICS list driven by keys through the headless front-end.

#include <sys/stat.h>

#include "../graphics/graphic_station.h"
#include "directories/user_graphic_directory.h"
#include "graphics/graphic_files.h"
#include "graphics/graphic_store.h"
#include "store/loaders.h"

namespace gm::directories {
namespace {

using graphics::testing::GraphicStation;

// Runs the real list against files in the station's picture folder. Graphics have to be written
// before runList, which loads them once and then hands the keys to the list. The keys must end
// with an Esc that reaches the list, or it does not return.
class GraphicDirectory : public GraphicStation {
  protected:
    // A defined graphic as a file, with its stamp and sizes.
    void writeGraphic(int slot, const std::string& name, int year, int month, int day, int hour,
                      int minute, graphics::GraphicShape shape = {2, 10, 16}, int speed = 2) {
        // The shape is given as fields, length and size, in the order the row shows them.
        graphics::GraphicHeader h =
            graphics::testing::editedHeader(shape, name, static_cast<std::uint8_t>(speed));
        h.slotMark = graphics::DEFINED_SLOT_MARK;
        h.year = static_cast<std::uint16_t>(year);
        h.month = static_cast<std::uint8_t>(month);
        h.day = static_cast<std::uint8_t>(day);
        h.hour = static_cast<std::uint8_t>(hour);
        h.minute = static_cast<std::uint8_t>(minute);
        // The data gets the length that belongs to the shape, so header and file agree. Its
        // content does not matter here, as the list shows header values only.
        writePicture(graphics::graphicFileName(slot),
                     graphics::testing::pictureFile(
                         h, std::vector<std::uint8_t>(graphics::streamLength(shape), 0x5A)));
    }

    // Loads .\pictures as start-up does, then runs the list; true when ESC left it.
    bool runList() {
        return runReturns([] {
            store::loadUserGraphics();
            userGraphicDirectory();
        });
    }

    // The number shown on a list row, and the row whose number cells are highlighted.
    std::string numberOn(int row) const { return station->row(row).substr(6, 3); }
    // The ten graphics take rows 6 to 15. Column 5 is the first of the highlighted number cells,
    // so one look per row is enough. The result is -1 when no row is highlighted, and a second
    // highlighted row fails the test.
    int highlightedRow() const {
        int found = -1;
        for (int r = 6; r <= 15; ++r) {
            if (station->attribute(r, 5) != 0x34) continue;
            EXPECT_EQ(found, -1) << "two rows highlighted";
            found = r;
        }
        return found;
    }
};

TEST_F(GraphicDirectory, WithoutGraphicsEveryRowReadsNotDefined) {
    start("Esc");
    EXPECT_TRUE(runList());
    EXPECT_EQ(station->row(0).substr(30, 21), "USER DEFINED GRAPHICS");
    EXPECT_EQ(station->row(23).substr(1, 77),
              "F2-Enter/Edit   F4-delete   PgUp/PgDn-other pix set   ESC-Return to main menu");
    for (int r = 6; r <= 15; ++r) {
        // Row 6 shows 101 and row 15 shows 110.
        EXPECT_EQ(numberOn(r), std::to_string(101 + r - 6));
        EXPECT_EQ(station->row(r).substr(13, 60),
                  "*** not defined ***   - - - - - - - - - - - - - - - - - - - ");
        // Only the number cells of the selected row take the highlight; the rest of that row keeps
        // the colour of the others.
        EXPECT_EQ(station->attribute(r, 9), r == 6 ? 0x34 : 0x0D) << r;
        EXPECT_EQ(station->attribute(r, 75), 0x0D) << r;
        // The colour of an undefined row stops after column 75.
        EXPECT_EQ(station->attribute(r, 76), 0x07) << r;
    }
    EXPECT_EQ(highlightedRow(), 6);
    for (int c = 5; c <= 9; ++c) EXPECT_EQ(station->attribute(6, c), 0x34);
    EXPECT_EQ(station->bells(), 0u);
}

TEST_F(GraphicDirectory, KeysMoveTheSelectionAndThePage) {
    struct Case {
        const char* keys;
        const char* pageTop;   // the number on row 6
        const char* selected;  // the number highlighted
        std::size_t bells;
    };
    // Nine Downs reach 110, the last row of the first page; the tenth brings up the page of 111.
    // PgUp from 104 wraps to 194 on the same row of the last page. Each key the list does not know
    // rings once, so "Left x F3" gives three bells.
    const Case cases[] = {
        {"", "101", "101", 0},
        {"Down Down Down Down Down Down Down Down Down", "101", "110", 0},
        {"Down Down Down Down Down Down Down Down Down Down", "111", "111", 0},
        {"Up", "191", "200", 0},
        {"Up Down", "101", "101", 0},
        {"Down Down Down PgUp", "191", "194", 0},
        {"Down Down Down PgUp PgDn", "101", "104", 0},
        {"PgDn PgDn", "121", "121", 0},
        {"End PgDn", "101", "110", 0},
        {"End Home", "101", "101", 0},
        {"PgDn Down Down Alt-PgUp", "111", "111", 0},
        {"Alt-PgUp", "101", "101", 1},
        {"Alt-PgDn", "101", "110", 0},
        {"Alt-PgDn Alt-PgDn", "101", "110", 1},
        {"Left x F3", "101", "101", 3},
        // The editor asks the size of a new graphic; Esc is no answer: the bell, back to the list.
        {"Down Down F2 Esc", "101", "103", 1},
        {"Down Down Enter Esc", "101", "103", 1},
        {"PgDn Down F4", "111", "112", 1},  // an empty slot: the bell only
    };
    for (const Case& c : cases) {
        // The framework sets up once per test, so every case calls it again and starts with a new
        // station.
        SetUp();
        // The added Esc leaves the list. Where a case has its own Esc, that one goes to the
        // editor's question.
        start(std::string(c.keys) + " Esc");
        EXPECT_TRUE(runList()) << c.keys;
        EXPECT_EQ(numberOn(6), c.pageTop) << c.keys;
        const int row = highlightedRow();
        // The row is used as an index next, so -1 has to stop the test here.
        ASSERT_NE(row, -1) << c.keys;
        EXPECT_EQ(numberOn(row), c.selected) << c.keys;
        EXPECT_EQ(station->bells(), c.bells) << c.keys;
    }
}

TEST_F(GraphicDirectory, DefinedRowsShowNameDateTimeAndSizes) {
    start("Esc");
    // The stamps cover noon, afternoon, midnight and a year below 10, and the sizes run from one
    // to three digits, to show that values stay right-aligned in their columns.
    writeGraphic(0, "NOON", 2026, 12, 22, 12, 5, {37, 80, 7}, 4);
    writeGraphic(1, "AFTER", 2026, 1, 2, 13, 5, {11, 128, 16}, 1);
    writeGraphic(2, "NIGHT", 2026, 12, 22, 0, 30, {1, 1, 24});
    writeGraphic(3, "OLD", 2003, 7, 4, 23, 59);
    ASSERT_TRUE(runList());
    struct Expect {
        int row;
        const char *name, *date, *time, *fields, *length, *speed, *size;
    };
    const Expect rows[] = {
        {6, "NOON    ", "12/22/26", "12:05a", " 37", " 80", "4", " 7"},
        {7, "AFTER   ", "01/02/26", " 1:05p", " 11", "128", "1", "16"},
        {8, "NIGHT   ", "12/22/26", " 0:30a", "  1", "  1", "2", "24"},
        {9, "OLD     ", "07/04/03", "11:59p", "  2", " 10", "2", "16"},
    };
    for (const Expect& e : rows) {
        const std::string row = station->row(e.row);
        EXPECT_EQ(row.substr(13, 8), e.name) << e.row;
        EXPECT_EQ(row.substr(24, 8), e.date) << e.row;
        EXPECT_EQ(row.substr(34, 6), e.time) << e.row;
        EXPECT_EQ(row.substr(42, 3), e.fields) << e.row;
        EXPECT_EQ(row.substr(52, 3), e.length) << e.row;
        EXPECT_EQ(row.substr(62, 1), e.speed) << e.row;
        EXPECT_EQ(row.substr(69, 2), e.size) << e.row;
        EXPECT_EQ(row.substr(9, 4), "  - ") << e.row;  // the screen record's cells before 13
        EXPECT_EQ(station->attribute(e.row, 13), 0x0F) << e.row;
        // A defined row is coloured to the screen's edge, unlike an undefined one.
        EXPECT_EQ(station->attribute(e.row, 79), 0x0F) << e.row;
    }
    // The whole row once, so that the gaps between the columns are pinned too.
    EXPECT_EQ(station->row(6).substr(0, 72),
              "      101  - NOON       12/22/26  12:05a   37        80       4       7 ");
    // Row 10 is slot 4, the first one without a file.
    EXPECT_EQ(station->row(10).substr(13, 19), "*** not defined ***");
}

TEST_F(GraphicDirectory, NameBytesShowAsTheyAre) {
    start("Esc");
    writeGraphic(0, "A$\rB", 2026, 12, 22, 9, 30);
    ASSERT_TRUE(runList());
    // The carriage return shows as its code page 437 character and moves nothing.
    const std::string row = station->row(6);  // UTF-8: the note takes three bytes
    // The three-byte note shifts later byte positions by two, so the text is searched as one piece
    // instead of being cut by column. The $ has to appear as well and must not end the name.
    EXPECT_EQ(row.find("A$\u266aB       12/22/26   9:30a"), 13u);
    EXPECT_EQ(station->bells(), 0u);
}

TEST_F(GraphicDirectory, DeleteAnsweredYesRemovesFileAndBlocks) {
    start("Down F4 Y Esc");
    writeGraphic(1, "GONE", 2026, 12, 22, 9, 30);
    writeGraphic(2, "STAYS", 2026, 12, 22, 9, 30);
    std::uint16_t freeAfterLoad = 0;
    ASSERT_TRUE(runReturns([&] {
        store::loadUserGraphics();
        // The count has to be taken between loading and the list: only then are the blocks of both
        // graphics in use and nothing is deleted yet.
        freeAfterLoad = store::freeBlockCount();
        userGraphicDirectory();
    }));
    EXPECT_FALSE(pictureExists("USER102.PIX"));
    EXPECT_TRUE(pictureExists("USER103.PIX"));
    EXPECT_FALSE(graphics::graphicHeader(1).defined());
    EXPECT_TRUE(graphics::graphicHeader(2).defined());
    // The deleted graphic held one block, which is free again; its neighbour keeps its own.
    EXPECT_EQ(store::freeBlockCount(), freeAfterLoad + 1);
    EXPECT_EQ(station->row(7).substr(13, 19), "*** not defined ***");
    EXPECT_EQ(station->row(21), std::string(80, ' '));  // the list was painted again
    // The selection stays on the emptied slot.
    EXPECT_EQ(numberOn(highlightedRow()), "102");
    // The question is gone from the screen by now, so it is looked up in the transcript.
    EXPECT_NE(station->transcript().find("DELETE SELECTED ITEM ... Are you sure (Y or N)? Y"),
              std::string::npos);
}

TEST_F(GraphicDirectory, DeleteQuestionKeepsTheGraphicOnNoAndBeepsAtOtherKeys) {
    // Esc counts as no. The x is no answer: it rings and the question waits on, so the Esc after
    // it is still the reply.
    const char* answers[] = {"n", "N", "Esc", "x Esc"};
    for (const char* answer : answers) {
        SetUp();
        start(std::string("F4 ") + answer + " Esc");
        writeGraphic(0, "KEEP", 2026, 12, 22, 9, 30);
        ASSERT_TRUE(runList()) << answer;
        EXPECT_TRUE(pictureExists("USER101.PIX")) << answer;
        EXPECT_TRUE(graphics::graphicHeader(0).defined()) << answer;
        EXPECT_EQ(station->row(6).substr(13, 4), "KEEP") << answer;
        // Only the x rings; a refusal is silent.
        EXPECT_EQ(station->bells(), std::string(answer) == "x Esc" ? 1u : 0u) << answer;
    }
}

TEST_F(GraphicDirectory, DeleteThatFailsIsReportedAndKeepsTheGraphic) {
    start("F4 Y wait=0.1 Esc");
    writeGraphic(0, "KEEP", 2026, 12, 22, 9, 30);
    ASSERT_TRUE(runReturns([&] {
        // Loading comes first, then the folder loses its write permission, without which a file in
        // it cannot be removed. The permission is given back once the list has returned, so that
        // the folder can be cleaned up.
        store::loadUserGraphics();
        ::chmod(pictures().c_str(), 0555);
        userGraphicDirectory();
        ::chmod(pictures().c_str(), 0755);
    }));
    EXPECT_TRUE(pictureExists("USER101.PIX"));
    // A failed removal must leave the loaded graphic as well as the file, so that memory and disk
    // still agree.
    EXPECT_TRUE(graphics::graphicHeader(0).defined());
    // The report is still on row 21 after the list has ended, where a successful delete leaves
    // that row blank.
    EXPECT_NE(station->row(21).find("NOT deleted"), std::string::npos);
    EXPECT_EQ(station->attribute(21, 0), 0x0C);
    EXPECT_EQ(station->bells(), 1u);
}

}  // namespace
}  // namespace gm::directories
