// Table services: marks, free entries, removal and the sort.

#include "store/table_services.h"

#include <algorithm>
#include <utility>

namespace gm::store {

// Keeps each directory table compact, with used entries in front, and sorts it while following one
// marked entry. The scans for the mark and the sort stop at the first free entry, so anything
// behind a gap is passed over. A save clears the marks, marks its new entry and sorts; the mark
// moves with the entry, and its final place sets the shared directory cursor.
void clearCurrentMarks(DirectoryTable& table) {
    for (auto& e : table.entries) e.name[kMarkByte] = '\0';
}

DirectoryEntry* findFreeEntry(DirectoryTable& table) {
    for (auto& e : table.entries)
        if (!entryInUse(e)) return &e;
    return nullptr;
}

// Later entries move up one place and the last is cleared, or it would stand twice. Pointers to
// moved entries then show their successors. The RAM disk chain is not freed here, so the caller
// frees it first.
void removeEntry(DirectoryTable& table, std::size_t place) {
    if (place >= table.entries.size()) return;
    std::move(table.entries.begin() + static_cast<std::ptrdiff_t>(place) + 1, table.entries.end(),
              table.entries.begin() + static_cast<std::ptrdiff_t>(place));
    table.entries.back() = DirectoryEntry{};
}

std::optional<std::size_t> markedPlace(const DirectoryTable& table) {
    for (std::size_t k = 0; k < table.entries.size() && entryInUse(table.entries[k]); ++k)
        if (entryMarked(table.entries[k])) return k;
    return std::nullopt;
}

std::uint8_t sequenceSortKey(const DirectoryEntry& e) {
    if (e.name[0] != '$') return '8';
    switch (e.name[1]) {
        // The third character decides only for S and T: "$SU" gives '1' but "$SA" '7', "$TH" gives
        // '5' but "$TU" '3'.
        case 'S': return e.name[2] == 'U' ? '1' : '7';
        case 'M': return '2';
        case 'T': return e.name[2] == 'H' ? '5' : '3';
        case 'W': return '4';
        case 'F': return '6';
        default: return '0';
    }
}

namespace {

// Name characters before the "." (the whole name when it has none).
std::size_t baseLength(const DirectoryEntry& e) {
    return entryBaseName(e).size();
}

// The second and third characters of the extension, first most significant.
unsigned extensionTail(const DirectoryEntry& e) {
    std::size_t dot = baseLength(e);
    auto at = [&](std::size_t i) -> unsigned {
        return i < kNameLength ? static_cast<std::uint8_t>(e.name[i]) : 0u;
    };
    // For "AB.XYZ" the dot is at 2, so Y and Z give 595Ah; places past the name count as zero.
    return at(dot + 2) << 8 | at(dot + 3);
}

}  // namespace

// Base length outranks the sort key, so "Z" comes before "AA" whatever their keys. Equal entries
// must give false both ways, or sortTable would swap them forever.
bool ordersBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
    std::size_t la = baseLength(a), lb = baseLength(b);
    if (la != lb) return la < lb;
    if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
    for (std::size_t i = 0; i < la; ++i) {
        auto ca = static_cast<std::uint8_t>(a.name[i]), cb = static_cast<std::uint8_t>(b.name[i]);
        if (ca != cb) return ca < cb;
    }
    return extensionTail(a) < extensionTail(b);
}

std::optional<std::size_t> sortTable(DirectoryTable& table) {
    auto& es = table.entries;
    for (std::size_t i = 0; i + 1 < es.size() && entryInUse(es[i]); ++i) {
        for (std::size_t j = i + 1; j < es.size() && entryInUse(es[j]);) {
            if (ordersBefore(es[j], es[i])) {
                std::swap(es[i], es[j]);
                j = i + 1;  // restart the scan of position i
            } else {
                ++j;
            }
        }
    }
    return markedPlace(table);
}

namespace {

void placeCursor(std::optional<std::size_t> marked) {
    if (!marked) return;
    // Were a page 20 entries, place 47 would give page top 40 and row 7.
    directoryCursor.pageTop =
        static_cast<std::uint16_t>(kEntriesPerPage * (*marked / kEntriesPerPage));
    directoryCursor.pageRow = static_cast<std::uint16_t>(*marked % kEntriesPerPage);
}

}  // namespace

void sortMessageTable() {
    placeCursor(sortTable(messageTable));
}

void sortSequenceTable() {
    // Keys are worked out afresh before sorting, since saveRecord leaves a new sequence's key at
    // its cleared value.
    for (auto& e : sequenceTable.entries) {
        if (!entryInUse(e)) break;
        e.sortKey = sequenceSortKey(e);
    }
    placeCursor(sortTable(sequenceTable));
}

}  // namespace gm::store
