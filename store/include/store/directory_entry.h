#pragma once
// The three directory tables and their byte-exact entries. Entry bytes are sent to the signs as
// they stand, so the layouts below are the wire layouts too (little-endian words).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "store/block_address.h"

namespace gm::store {

inline constexpr std::size_t kNameFieldSize = 13;
inline constexpr std::size_t kNameLength = 12;  // "NAME.EXT" at most; byte 13 is the mark
inline constexpr std::size_t kMarkByte = 12;
inline constexpr char kCurrentMark = '*';
inline constexpr std::uint8_t kMessageSortKey = '|';

// One message or sequence, 22 bytes.
struct DirectoryEntry {
    std::uint16_t time;  // DOS packed time
    std::uint16_t date;  // DOS packed date
    std::uint8_t sortKey;
    std::array<char, kNameFieldSize> name;  // NUL-terminated; name[12] is the current-entry mark
    BlockLink firstBlock;                   // zero when there is no record
};

inline constexpr std::size_t kGraphicHeaderSize = 33;

// One user graphic, 37 bytes: the first 33 bytes of its file, then its data chain.
struct GraphicEntry {
    std::array<std::uint8_t, kGraphicHeaderSize> header;  // header[0] non-zero: defined
    BlockLink firstBlock;
};

static_assert(std::endian::native == std::endian::little, "entries are little-endian records");
static_assert(std::is_standard_layout_v<DirectoryEntry> &&
              std::is_trivially_copyable_v<DirectoryEntry>);
static_assert(sizeof(DirectoryEntry) == 22);
static_assert(offsetof(DirectoryEntry, date) == 2 && offsetof(DirectoryEntry, sortKey) == 4 &&
              offsetof(DirectoryEntry, name) == 5 && offsetof(DirectoryEntry, firstBlock) == 18);
static_assert(std::is_standard_layout_v<GraphicEntry> &&
              std::is_trivially_copyable_v<GraphicEntry>);
static_assert(sizeof(GraphicEntry) == 37 && offsetof(GraphicEntry, firstBlock) == 33);

inline constexpr std::size_t kDirectoryEntries = 64;
inline constexpr std::size_t kGraphicEntries = 100;
inline constexpr int kFirstUserPicture = 101;  // graphic entry k is USER(k + 101).PIX

// The message table and the sequence table: compact, the entries in use first.
struct DirectoryTable {
    std::array<DirectoryEntry, kDirectoryEntries> entries{};
};

// The graphic table, indexed by number; not compact, not sorted.
struct GraphicTable {
    std::array<GraphicEntry, kGraphicEntries> entries{};
};

// The program's tables, zero at start.
extern DirectoryTable& messageTable;
extern DirectoryTable& sequenceTable;
extern GraphicTable& graphicTable;

// The entry's bytes as stored and sent.
inline std::span<std::uint8_t, sizeof(DirectoryEntry)> entryBytes(DirectoryEntry& e) {
    return std::span<std::uint8_t, sizeof(DirectoryEntry)>(reinterpret_cast<std::uint8_t*>(&e),
                                                           sizeof e);
}
inline std::span<const std::uint8_t, sizeof(DirectoryEntry)> entryBytes(const DirectoryEntry& e) {
    return std::span<const std::uint8_t, sizeof(DirectoryEntry)>(
        reinterpret_cast<const std::uint8_t*>(&e), sizeof e);
}
inline std::span<std::uint8_t, sizeof(GraphicEntry)> entryBytes(GraphicEntry& e) {
    return std::span<std::uint8_t, sizeof(GraphicEntry)>(reinterpret_cast<std::uint8_t*>(&e),
                                                         sizeof e);
}

// An entry is in use when its time word or its first-block address is non-zero. Every entry in
// use holds a record, so a file stamped or an item saved at 00:00:00 or 00:00:01 (packed time 0)
// stays in use with its bytes unchanged. Every way of freeing an entry (zeroing it, removeEntry,
// freeChain followed by clearing the time word) clears both. Test with this, never the time alone.
inline bool entryInUse(const DirectoryEntry& e) {
    return e.time != 0 || e.firstBlock != BlockLink{};
}

// A graphic entry is defined when its header's first byte (the slot mark) is non-zero.
inline bool graphicDefined(const GraphicEntry& e) {
    return e.header[0] != 0;
}

// The file name: up to the first NUL, at most 12 characters (the mark is not part of it).
inline std::string_view entryFileName(const DirectoryEntry& e) {
    std::string_view all(e.name.data(), kNameLength);
    return all.substr(0, all.find('\0'));
}
// The name up to the "." (at most 8 characters).
inline std::string_view entryBaseName(const DirectoryEntry& e) {
    std::string_view file = entryFileName(e);
    return file.substr(0, file.find('.'));
}

inline bool entryMarked(const DirectoryEntry& e) {
    return e.name[kMarkByte] == kCurrentMark;
}

// Writes `fileName` (cut to 12 characters) into the name field, NUL-padded; the mark is cleared.
void setEntryFileName(DirectoryEntry& e, std::string_view fileName);

}  // namespace gm::store
