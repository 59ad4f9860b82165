/*
 * Copies records out of the RAMDISK chains into vectors cut to the length a frame needs, and finds
 * messages by name. The readers share one pattern: read up to a fixed maximum, shrink to what
 * arrived, then trim after the end code. An entry whose first block link is all zero has no chain,
 * and the RAMDISK is not asked for it.
 */
#include "record_reading.h"

#include <algorithm>

#include "store/ramdisk.h"
#include "wire/sequence_record.h"

namespace gm::comm {

namespace {

constexpr std::size_t kMessageRecordMax = 480;
constexpr std::size_t kSequenceRecordMax = 330;
constexpr std::uint8_t kEndOfMessage = 0x80;

std::span<const std::uint8_t, 4> firstBlock(const store::DirectoryEntry& e) {
    return std::span<const std::uint8_t, 4>(e.firstBlock);
}

bool hasRecord(const store::DirectoryEntry& e) {
    return e.firstBlock != store::BlockLink{};
}

}  // namespace

std::vector<std::uint8_t> messageRecordBytes(const store::DirectoryEntry& e) {
    std::vector<std::uint8_t> bytes(kMessageRecordMax);
    const std::size_t got = hasRecord(e) ? store::ramDisk.readRecord(firstBlock(e), bytes) : 0;
    // Shrinking to the bytes read keeps the buffer's zero filling out of a record that has no end
    // code.
    bytes.resize(got);
    const auto end = std::find(bytes.begin(), bytes.end(), kEndOfMessage);
    if (end != bytes.end()) bytes.erase(end + 1, bytes.end());
    return bytes;
}

std::vector<std::uint8_t> sequenceRecordBytes(const store::DirectoryEntry& e) {
    std::vector<std::uint8_t> bytes(kSequenceRecordMax);
    const std::size_t got = hasRecord(e) ? store::ramDisk.readRecord(firstBlock(e), bytes) : 0;
    bytes.resize(got);
    // The result ends in 00h in either case. A full 330 bytes without one grow to 331, and an
    // empty chain gives the single 00h.
    const auto end = std::find(bytes.begin(), bytes.end(), 0x00);
    if (end != bytes.end())
        bytes.erase(end + 1, bytes.end());
    else
        bytes.push_back(0x00);
    return bytes;
}

std::vector<std::string> sequenceNames(const std::vector<std::uint8_t>& record) {
    return wire::sequenceRecordNames(record);
}

std::optional<std::size_t> findMessage(std::string_view name) {
    for (std::size_t i = 0; i < store::kDirectoryEntries; ++i) {
        const store::DirectoryEntry& e = store::messageTable.entries[i];
        // Unused entries are skipped whatever name they still hold, and the first match in table
        // order wins.
        if (store::entryInUse(e) && store::entryBaseName(e) == name) return i;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> graphicColumns(const store::GraphicEntry& e) {
    const auto& h = e.header;
    // Frames and width are stored low byte first: 2Ch, 01h reads as 300.
    const std::size_t fields = h[28] | h[29] << 8;
    const std::size_t width = h[30] | h[31] << 8;
    const std::size_t height = h[32];
    // Whole-number division gives the bytes per column, two for a height of 15 or 16. Without a
    // chain the result is that many zeros.
    std::vector<std::uint8_t> bytes(fields * width * ((height + 1) / 8));
    if (e.firstBlock != store::BlockLink{})
        store::ramDisk.readRecord(std::span<const std::uint8_t, 4>(e.firstBlock), bytes);
    return bytes;
}

std::span<const std::uint8_t, 18> frameHeader(const store::DirectoryEntry& e) {
    return store::entryBytes(e).first<18>();
}

}  // namespace gm::comm
