// The texts of a message's cell and the look-up by name.

#include <gtest/gtest.h>

#include <string>

#include "assembly/station_state.h"
#include "directories/message_directory.h"
#include "store/table_services.h"

namespace gm::directories {
namespace {

// Checks the functions behind one directory cell and the look-up by name, without running a
// screen. Dates and times are packed into the 16-bit DOS form and compared as text. The look-up
// tests write entries straight into the global message table, then read back the returned pointer,
// the current mark and the directory cursor. That state is shared by the whole program, so the
// fixture resets it before its tests.
std::uint16_t packDate(int y, int m, int d) {
    return static_cast<std::uint16_t>((y - 1980) << 9 | m << 5 | d);
}
// DOS time counts seconds in twos, so 31 is stored as 15; the cell text shows hours and minutes,
// so the lost second does not matter.
std::uint16_t packTime(int h, int m, int s) {
    return static_cast<std::uint16_t>(h << 11 | m << 5 | s / 2);
}

TEST(MessageCell, DateAndTimeTexts) {
    const struct {
        std::uint16_t date, time;
        const char* dateText;
        const char* timeText;
    } cases[] = {
        {packDate(2005, 3, 7), packTime(14, 5, 31), "03/07/05", "14:05"},
        {packDate(1980, 1, 1), packTime(0, 0, 2), "01/01/80", "00:00"},
        {packDate(1999, 12, 31), packTime(23, 59, 58), "12/31/99", "23:59"},
        {packDate(2000, 2, 29), packTime(9, 30, 0), "02/29/00", "09:30"},
        {packDate(2026, 12, 22), packTime(12, 0, 0), "12/22/26", "12:00"},
        {packDate(2107, 12, 31), packTime(1, 1, 0), "12/31/07", "01:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entryDateText(c.date), c.dateText);
        EXPECT_EQ(entryTimeText(c.time), c.timeText);
    }
}

class FindMessage : public ::testing::Test {
  protected:
    void SetUp() override { stationState.reset(); }
    static void fill(std::size_t place, const std::string& fileName) {
        store::DirectoryEntry& e = store::messageTable.entries[place];
        e.time = 1;
        e.date = 1;
        e.sortKey = '|';
        store::setEntryFileName(e, fileName);
    }
};

TEST_F(FindMessage, ComparesTheBaseNameExactly) {
    fill(0, "HELL.MSG");
    fill(1, "HELLO.MSG");
    fill(2, "HELLO2.MSG");
    // The mark starts on the wrong entry, so the test sees the look-up take it away as well as set
    // it on HELLO.
    store::messageTable.entries[0].name[store::kMarkByte] = store::kCurrentMark;
    EXPECT_EQ(findMessageByName("HELLO"), &store::messageTable.entries[1]);
    EXPECT_FALSE(store::entryMarked(store::messageTable.entries[0]));
    EXPECT_TRUE(store::entryMarked(store::messageTable.entries[1]));
    EXPECT_EQ(store::directoryCursor.pageRow, 1);
    // Wrong case, a prefix, the extension included, a longer name and an empty name must miss.
    for (const char* missing : {"hello", "HEL", "HELLO.MSG", "HELLO3", ""})
        EXPECT_EQ(findMessageByName(missing), nullptr) << missing;
}

TEST_F(FindMessage, PutsTheCursorOnTheEntrysPage) {
    // A page holds 36 entries, so entry 40 is row 4 of the page starting at 36, and entry 63 is
    // row 27.
    for (std::size_t k = 0; k < 64; ++k) fill(k, "M" + std::to_string(k) + ".MSG");
    EXPECT_EQ(findMessageByName("M40"), &store::messageTable.entries[40]);
    EXPECT_EQ(store::directoryCursor.pageTop, 36);
    EXPECT_EQ(store::directoryCursor.pageRow, 4);
    EXPECT_EQ(findMessageByName("M63"), &store::messageTable.entries[63]);
    EXPECT_EQ(store::directoryCursor.pageRow, 27);
}

TEST_F(FindMessage, StopsAtTheFirstFreeEntry) {
    fill(0, "A.MSG");
    fill(2, "B.MSG");  // behind a free entry: not part of the list
    EXPECT_EQ(findMessageByName("B"), nullptr);
    EXPECT_NE(findMessageByName("A"), nullptr);
}

}  // namespace
}  // namespace gm::directories
