#pragma once
// Services on the message and sequence tables: marks, free entries, removal and the sort, which
// also places the directory cursor on the marked entry.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "store/directory_entry.h"

namespace gm::store {

// The cursor of the message and sequence directories (one shared state): the selected entry is
// entries[pageTop + pageRow]. Pages hold 36 entries.
struct DirectoryCursor {
    std::uint16_t pageTop = 0;  // 0 or 36
    std::uint16_t pageRow = 0;  // 0-35
};
inline constexpr std::size_t kEntriesPerPage = 36;
extern DirectoryCursor& directoryCursor;

// Sets the current-entry mark byte of all 64 entries to 00h.
void clearCurrentMarks(DirectoryTable& table);
// The first entry not in use, or nullptr when all 64 are.
DirectoryEntry* findFreeEntry(DirectoryTable& table);
// Moves every entry after `place` up by one and zeroes the last entry.
void removeEntry(DirectoryTable& table, std::size_t place);
// Place of the first entry carrying the mark (the walk stops at the first free entry).
std::optional<std::size_t> markedPlace(const DirectoryTable& table);

// The sequence sort key from a name: "0" ON/OFF, "1" Sunday ... "7" Saturday, "8" dated.
std::uint8_t sequenceSortKey(const DirectoryEntry& e);
// True when `a` is listed before `b`: by name length, then sortKey and base name as unsigned
// bytes, then the last two characters of the extension.
bool ordersBefore(const DirectoryEntry& a, const DirectoryEntry& b);
// Selection by exchange over the entries in use; returns the marked entry's place.
std::optional<std::size_t> sortTable(DirectoryTable& table);

// Sort the program's tables (sequences get their sort keys first) and put directoryCursor on the
// marked entry, when one is marked.
void sortMessageTable();
void sortSequenceTable();

}  // namespace gm::store
