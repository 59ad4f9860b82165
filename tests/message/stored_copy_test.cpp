// The stored copy as the loader leaves it in the RAMDISK, read back through the block chain.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "assembly/station_state.h"
#include "message/picture_reference.h"
#include "message/stored_copy.h"
#include "store/loaders.h"
#include "store/ramdisk.h"
#include "store/table_services.h"
#include "test_support/virtual_station.h"

namespace gm::message {
namespace {

std::string filler(char c, std::size_t n) {
    return std::string(n, c);
}

// What a load leaves behind, copied out of the buffer so that it can be checked after the station
// is gone.
struct Loaded {
    RecordRead read;
    std::string held;        // the buffer up to its first 00h
    bool zeroAfter = false;  // every cell after that one is 00h too
};

// Loads one message file `content` at start-up and reads its stored copy.
Loaded loadAndRead(const std::string& content) {
    // The message table and the RAMDISK outlive a single call, so the state is reset first;
    // otherwise entries of an earlier case could still be there.
    stationState.reset();
    test::VirtualStation station;
    std::filesystem::create_directories(station.folder() / "MESSAGE");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the loader runs. Binary mode keeps them unchanged.
    std::ofstream(station.folder() / "MESSAGE" / "M.MSG", std::ios::binary) << content;
    Loaded out;
    MessageBuffer buffer;
    buffer.fill(0xEE);
    // The order matters: the RAMDISK is emptied and allocation starts afresh before the loader
    // fills it, and only then is the copy read. M.MSG is the only message file, so it is entry 0.
    station.run([&] {
        store::clearRamDisk();
        store::resetAllocationPosition();
        store::loadMessages();
        out.read = readStoredCopy(store::messageTable.entries[0], buffer);
    });
    // Without any 00h, as with a full 480 bytes, this is the end of the buffer: held takes all of
    // it, and the check for zeros passes over an empty range.
    auto end = std::find(buffer.begin(), buffer.end(), 0x00);
    out.held.assign(buffer.begin(), end);
    out.zeroAfter = std::all_of(end, buffer.end(), [](std::uint8_t b) { return b == 0; });
    return out;
}

TEST(StoredCopy, ReadThroughTheChain) {
    const struct {
        const char* what;
        std::string file;
        ReadStatus status;
        // For NoEndCode this is what the buffer still holds, cut at 480 bytes.
        std::string record;
    } cases[] = {
        {"three bytes",
         "\x97"
         "A\x80",
         ReadStatus::Read,
         "\x97"
         "A\x80"},
        {"end code as the last byte of the first block", "\x97" + filler('X', 121) + "\x80",
         ReadStatus::Read, "\x97" + filler('X', 121) + "\x80"},
        {"end code as the first byte of the second block", "\x97" + filler('X', 122) + "\x80",
         ReadStatus::Read, "\x97" + filler('X', 122) + "\x80"},
        {"480 bytes over four blocks", "\x97" + filler('X', 478) + "\x80", ReadStatus::Read,
         "\x97" + filler('X', 478) + "\x80"},
        {"bytes after the end code",
         "\x97"
         "AB\x80" +
             filler('Z', 300),
         ReadStatus::Read,
         "\x97"
         "AB\x80"},
        {"no end code",
         "\x97"
         "AB",
         ReadStatus::NoEndCode,
         "\x97"
         "AB"},
        {"no end code within 480 bytes", "\x97" + filler('X', 600) + "\x80", ReadStatus::NoEndCode,
         "\x97" + filler('X', 479)},
    };
    for (const auto& c : cases) {
        Loaded got = loadAndRead(c.file);
        EXPECT_EQ(got.read.status, c.status) << c.what;
        // As with the file reader, the length stays 0 when no end code was found, whatever the
        // buffer holds.
        EXPECT_EQ(got.read.length, c.status == ReadStatus::Read ? c.record.size() : 0u) << c.what;
        EXPECT_EQ(got.held, c.record) << c.what;
        EXPECT_TRUE(got.zeroAfter) << c.what;
    }
}

// Follows a reference from the file through loader and block chain to the picture it selects. The
// braces must still work after storage, whether or not the loader rewrites them.
TEST(StoredCopy, BracesReadLikeBrackets) {
    Loaded got = loadAndRead("\x97\x7B\x35\x7D\x80");
    ASSERT_EQ(got.read.status, ReadStatus::Read);
    // The span only points into got.held, so got has to live as long as the record is used.
    std::span<const std::uint8_t> record(reinterpret_cast<const std::uint8_t*>(got.held.data()),
                                         got.held.size());
    EXPECT_EQ(pictureNumbers(record), std::vector<std::uint16_t>{5});
    EXPECT_EQ(selectPicture(5), (PictureSelection{PictureSource::BuiltIn, 5}));
}

// A zeroed directory entry has no chain to follow. The reader must report NoEndCode and still
// overwrite the EEh filler with 00h, so that nothing old passes for a record.
TEST(StoredCopy, AnEntryWithoutBlocksHoldsNoRecord) {
    store::DirectoryEntry empty{};
    MessageBuffer into;
    into.fill(0xEE);
    EXPECT_EQ(readStoredCopy(empty, into).status, ReadStatus::NoEndCode);
    EXPECT_TRUE(std::all_of(into.begin(), into.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace gm::message
