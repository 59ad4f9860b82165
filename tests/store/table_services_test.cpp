// Directory entries and table services: byte layout, free entries, removal, marks and the sort.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station_fixture.h"
#include "store/directory_entry.h"
#include "store/table_services.h"
#include "test_support/table_names.h"

namespace gm::store {
namespace {

using testing::StationTest;

// The chain points at the start of the first area, so the entry counts as used even when `time` is
// 0. Tests that need a free entry must clear the chain too.
DirectoryEntry entry(const std::string& name, std::uint16_t time = 0x4BC0, std::uint8_t key = '|') {
    DirectoryEntry e{};
    e.time = time;
    e.date = 0x5D96;
    e.sortKey = key;
    setEntryFileName(e, name);
    encodeLink(BlockAddress{kAreaSelectors[0], 0}, e.firstBlock);
    return e;
}

using test::names;

// Entries after the last name stay all zero and so are free. `files` may hold at most the table's
// 64 names.
DirectoryTable tableOf(const std::vector<std::string>& files, std::uint8_t key = '|') {
    DirectoryTable t{};
    for (std::size_t i = 0; i < files.size(); ++i) t.entries[i] = entry(files[i], 0x4BC0, key);
    return t;
}

// Words are stored low byte first: 4BC0h as C0 4B, and the link as selector 7000h (00 70), then
// offset 0280h (80 02). The whole entry is 2 + 2 + 1 + 13 + 4 = 22 bytes, with the mark as the
// 13th byte of the name field. Any padding or reordering of the fields would change what is sent.
TEST(DirectoryEntryLayout, EntryBytesAreTheRecordAsSent) {
    DirectoryEntry e = entry("$ON_0800.S01", 0x4BC0, '0');
    e.name[kMarkByte] = kCurrentMark;
    encodeLink(BlockAddress{0x7000, 0x0280}, e.firstBlock);
    const std::vector<std::uint8_t> expected{0xC0, 0x4B, 0x96, 0x5D, '0',  '$', 'O', 'N',
                                             '_',  '0',  '8',  '0',  '0',  '.', 'S', '0',
                                             '1',  '*',  0x00, 0x70, 0x80, 0x02};
    auto bytes = entryBytes(e);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
    EXPECT_EQ(entryFileName(e), "$ON_0800.S01") << "the mark is not part of the name";
    EXPECT_EQ(entryBaseName(e), "$ON_0800");
}

TEST(DirectoryEntryLayout, GraphicEntryIsTheFileHeaderThenTheChain) {
    GraphicEntry g{};
    g.header[0] = '*';
    g.header[32] = 16;
    // The link follows the 33 header bytes directly, at offset 33, in the same selector and offset
    // order as in a directory entry.
    encodeLink(BlockAddress{0x6000, 0x0080}, g.firstBlock);
    auto bytes = entryBytes(g);
    EXPECT_EQ(bytes[0], '*');
    EXPECT_EQ(bytes[32], 16);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 33, bytes.end())),
              (std::vector<std::uint8_t>{0x00, 0x60, 0x80, 0x00}));
}

TEST(DirectoryEntryUse, AnEntryStampedAtMidnightWithARecordStaysInUse) {
    const struct {
        const char* name;
        DirectoryEntry e;
        bool inUse;
    } cases[] = {
        {"all zero", DirectoryEntry{}, false},
        {"stamped 00:00:00 or 00:00:01, holding a record", entry("MIDNIGHT.MSG", 0x0000), true},
        {"stamped 09:30:00", entry("A.MSG", 0x4BC0), true},
        {"time cleared and chain freed",
         [] {
             // Freeing takes both steps. With only the time cleared, the entry would look like the
             // midnight case above and stay in use.
             DirectoryEntry e = entry("A.MSG");
             e.time = 0;
             e.firstBlock = {};
             return e;
         }(),
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(entryInUse(c.e), c.inUse) << c.name;
}

TEST(TableServices, FindFreeEntryPassesOverMidnightEntriesAndFailsWhenFull) {
    DirectoryTable t = tableOf({"A.MSG", "B.MSG"});
    // Entry 0 now looks like a record saved at midnight. Its chain keeps it in use, so the first
    // free entry is index 2. With all 64 in use the result is null, which callers must check.
    t.entries[0].time = 0;
    EXPECT_EQ(findFreeEntry(t), &t.entries[2]);
    for (auto& e : t.entries) e = entry("X.MSG");
    EXPECT_EQ(findFreeEntry(t), nullptr);
}

TEST(TableServices, RemoveEntryMovesTheRestUpAndZeroesTheLast) {
    DirectoryTable t{};
    for (std::size_t i = 0; i < t.entries.size(); ++i)
        t.entries[i] = entry("M" + std::to_string(i) + ".MSG");
    // M11 to M63 each move up one place. The last entry must then be zeroed, or M63 would be in
    // the table twice and the count would stay at 64.
    removeEntry(t, 10);
    EXPECT_EQ(entryFileName(t.entries[9]), "M9.MSG");
    EXPECT_EQ(entryFileName(t.entries[10]), "M11.MSG");
    EXPECT_EQ(entryFileName(t.entries[62]), "M63.MSG");
    EXPECT_FALSE(entryInUse(t.entries[63]));
    EXPECT_EQ(names(t).size(), 63u);
}

TEST(TableServices, ClearCurrentMarksClearsEveryEntry) {
    DirectoryTable t = tableOf({"A.MSG", "B.MSG"});
    t.entries[1].name[kMarkByte] = kCurrentMark;
    // Entry 63 is free, with free entries before it, so clearing must cover the whole table and
    // not stop at the end of the list.
    t.entries[63].name[kMarkByte] = kCurrentMark;
    clearCurrentMarks(t);
    for (const auto& e : t.entries) EXPECT_FALSE(entryMarked(e));
    EXPECT_EQ(names(t), (std::vector<std::string>{"A.MSG", "B.MSG"}));
}

TEST(TableSort, SequenceSortKeysFollowTheNameScheme) {
    const std::pair<const char*, char> cases[] = {
        {"$ON_0800.S01", '0'}, {"$OFF0800.S01", '0'}, {"$SUN0800.S01", '1'}, {"$MON0800.S01", '2'},
        {"$TUE0800.S01", '3'}, {"$WED0800.S01", '4'}, {"$THU0800.S01", '5'}, {"$FRI0800.S01", '6'},
        {"$SAT0800.S01", '7'}, {"12250830.S03", '8'}, {"01011200.S01", '8'},
    };
    // ON and OFF share key '0', the weekdays run from '1' for Sunday to '7' for Saturday, and
    // names without a '$' prefix, the dated ones, get '8'.
    for (auto [name, key] : cases) EXPECT_EQ(sequenceSortKey(entry(name)), key) << name;
}

// The sort key decides first, then name length, then the characters. That is why B.MSG comes
// before AB.MSG, and $SAT2359.S20 (key '7') before 01011200.S01 (key '8') even though it has the
// later time.
TEST(TableSort, OrdersByLengthThenNameThenSign) {
    const struct {
        const char* name;
        std::vector<std::string> files;
        bool sequences;
        std::vector<std::string> sorted;
    } cases[] = {
        {"messages by name length, then alphabetically",
         {"B.MSG", "AB.MSG", "A.MSG"},
         false,
         {"A.MSG", "B.MSG", "AB.MSG"}},
        {"longer names after every shorter one",
         {"ZZ.MSG", "HELLO.MSG", "A_1.MSG", "Z.MSG"},
         false,
         {"Z.MSG", "ZZ.MSG", "A_1.MSG", "HELLO.MSG"}},
        {"sequence groups: ON/OFF, weekdays, dated last",
         {"01011200.S01", "$MON0800.S01", "$SUN0800.S01", "$ON_0800.S01"},
         true,
         {"$ON_0800.S01", "$SUN0800.S01", "$MON0800.S01", "01011200.S01"}},
        {"within a group by date and time, then sign number",
         {"12250830.S03", "01011200.S02", "01011200.S01", "$SAT2359.S20", "$OFF0000.S05",
          "$ON_0700.S01"},
         true,
         {"$OFF0000.S05", "$ON_0700.S01", "$SAT2359.S20", "01011200.S01", "01011200.S02",
          "12250830.S03"}},
        {"sign numbers compare as two characters",
         {"$WED0800.S10", "$WED0800.S02", "$WED0800.S01"},
         true,
         {"$WED0800.S01", "$WED0800.S02", "$WED0800.S10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // tableOf gives every entry the same key, so sequence cases need their real keys filled in
        // first; sortTable only compares them. Free entries are skipped because they have no name
        // to take a key from.
        DirectoryTable t = tableOf(c.files);
        if (c.sequences)
            for (auto& e : t.entries)
                if (entryInUse(e)) e.sortKey = sequenceSortKey(e);
        sortTable(t);
        EXPECT_EQ(names(t), c.sorted);
    }
}

TEST(TableSort, SortsAFullTableAndLeavesFreeEntriesAlone) {
    DirectoryTable t{};
    // Filled in reverse, M63 down to M0, so nearly every entry has to move. Length before alphabet
    // puts M9 ahead of M10, where a plain text sort would put M10 right after M1.
    for (std::size_t i = 0; i < 64; ++i)
        t.entries[i] = entry("M" + std::to_string(63 - i) + ".MSG");
    sortTable(t);
    auto n = names(t);
    ASSERT_EQ(n.size(), 64u);
    EXPECT_EQ(n[0], "M0.MSG");
    EXPECT_EQ(n[9], "M9.MSG");
    EXPECT_EQ(n[10], "M10.MSG");
    EXPECT_EQ(n[63], "M63.MSG");

    DirectoryTable hole = tableOf({"C.MSG", "B.MSG"});
    hole.entries[3] = entry("A.MSG");  // after the first free entry: not part of the list
    sortTable(hole);
    // The list ends at the first free entry, so only C and B are sorted, and A.MSG stays at index
    // 3 although it would come first.
    EXPECT_EQ(names(hole), (std::vector<std::string>{"B.MSG", "C.MSG"}));
    EXPECT_EQ(entryFileName(hole.entries[3]), "A.MSG");
}

// Uses the station fixture only for its reset of the shared tables and cursor; no station is
// started.
class DirectoryCursorAfterSort : public StationTest {};

TEST_F(DirectoryCursorAfterSort, LandsOnTheMarkedEntry) {
    const struct {
        std::size_t count;
        std::size_t markedName;  // index into the names M00...
        // A page holds 36 entries: index 39 is page top 36, row 3, while 35 is still the last row
        // of the first page and 36 the first row of the second.
        std::uint16_t pageTop, pageRow;
    } cases[] = {{3, 0, 0, 0}, {40, 39, 36, 3}, {64, 36, 36, 0}, {64, 35, 0, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markedName);
        // Cases differ in length, so entries left from a longer one would otherwise stay in the
        // list.
        messageTable = {};
        for (std::size_t i = 0; i < c.count; ++i) {
            // Names go in from highest to lowest, so the mark has to travel with its entry during
            // the sort. Padding to two digits keeps all names the same length, which makes the
            // number in the name equal to its sorted index.
            std::size_t n = c.count - 1 - i;
            std::string name = "M" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".MSG";
            messageTable.entries[i] = entry(name);
            if (c.count - 1 - i == c.markedName)
                messageTable.entries[i].name[kMarkByte] = kCurrentMark;
        }
        sortMessageTable();
        EXPECT_EQ(directoryCursor.pageTop, c.pageTop);
        EXPECT_EQ(directoryCursor.pageRow, c.pageRow);
    }
}

TEST_F(DirectoryCursorAfterSort, StaysWhereItWasWithoutAMark) {
    // A position that no entry of this two-entry table could give, so any recalculation would
    // show.
    directoryCursor = {36, 7};
    sequenceTable = tableOf({"$MON0800.S01", "$ON_0800.S01"});
    sortSequenceTable();
    EXPECT_EQ(directoryCursor.pageTop, 36);
    EXPECT_EQ(directoryCursor.pageRow, 7);
    EXPECT_EQ(names(sequenceTable), (std::vector<std::string>{"$ON_0800.S01", "$MON0800.S01"}));
    // tableOf set '|' here, so the '0' shows that sortSequenceTable works out the keys itself
    // before sorting.
    EXPECT_EQ(sequenceTable.entries[0].sortKey, '0');
}

}  // namespace
}  // namespace gm::store
