// The message file in .\MESSAGE: its path, and the reader that takes the record and ignores what
// follows its end code.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "message/message_file.h"
#include "test_support/virtual_station.h"

namespace gm::message {
namespace {

TEST(MessageFile, NameAndPath) {
    EXPECT_EQ(messageFileName("HELLO"), "HELLO.MSG");
    EXPECT_EQ(messageFilePath("HELLO"), ".\\MESSAGE\\HELLO.MSG");
    EXPECT_EQ(messageFilePath("ABCDEFGH"), ".\\MESSAGE\\ABCDEFGH.MSG");
}

// The initialiser leaves the rest of the buffer at 00h. The first buffer yields its four bytes
// through 80h; the second has no end code, so its record is empty, not the whole buffer.
TEST(MessageFile, RecordBytesOfABuffer) {
    MessageBuffer b{0x97, 'H', 'I', 0x80};
    EXPECT_EQ(recordBytes(b).size(), 4u);
    MessageBuffer open{0x97, 'H', 'I'};
    EXPECT_TRUE(recordBytes(open).empty());
}

// One file and the expected outcome. For NoEndCode the record field still lists the bytes that
// were read, since the reader leaves them in the buffer.
struct FileCase {
    const char* what;
    std::string file;  // contents of .\MESSAGE\M.MSG
    ReadStatus status;
    std::string record;  // what the buffer holds before its 00h cells
};

std::string repeated(char c, std::size_t n) {
    return std::string(n, c);
}

TEST(MessageFile, Reading) {
    // The literals are split after \x97 because a hex escape takes in every hex digit that
    // follows: an A or B directly behind it would become part of the escape. The sizes sit on the
    // limit: 1 + 478 + 1 bytes put the end code at index 479, the last cell, while 479 fillers
    // push it to index 480, where it is not seen.
    const FileCase cases[] = {
        {"three bytes",
         "\x97"
         "A\x80",
         ReadStatus::Read,
         "\x97"
         "A\x80"},
        {"bytes after the end code",
         "\x97"
         "AB\x80"
         "junk\x80",
         ReadStatus::Read,
         "\x97"
         "AB\x80"},
        {"480 bytes", "\x97" + repeated('X', 478) + "\x80", ReadStatus::Read,
         "\x97" + repeated('X', 478) + "\x80"},
        {"a long tail after the end code",
         "\x97"
         "A\x80" +
             repeated('Z', 1000),
         ReadStatus::Read,
         "\x97"
         "A\x80"},
        {"no end code",
         "\x97"
         "AB",
         ReadStatus::NoEndCode,
         "\x97"
         "AB"},
        {"end code past 480 bytes", "\x97" + repeated('X', 479) + "\x80", ReadStatus::NoEndCode,
         "\x97" + repeated('X', 479)},
        {"empty file", "", ReadStatus::NoEndCode, ""},
    };
    for (const FileCase& c : cases) {
        // A new station for each case, so no file from an earlier case can be read by mistake.
        test::VirtualStation station;
        std::filesystem::create_directories(station.folder() / "MESSAGE");
        station.writeFile("MESSAGE/M.MSG", c.file);
        MessageBuffer into;
        // EEh occurs in none of the expected records, so a cell the reader failed to write shows
        // up in the checks below.
        into.fill(0xEE);
        RecordRead got;
        station.run([&] { got = readMessageFile(messageFilePath("M"), into); });
        EXPECT_EQ(got.status, c.status) << c.what;
        // The length counts only a complete record: a file without an end code reports 0 even
        // though its bytes are in the buffer.
        EXPECT_EQ(got.length, c.status == ReadStatus::Read ? c.record.size() : 0u) << c.what;
        std::string held(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(c.record.size()));
        EXPECT_EQ(held, c.record) << c.what;
        // Everything behind the kept bytes must be 00h, including cells where the file had more
        // data after its end code.
        EXPECT_TRUE(std::all_of(into.begin() + static_cast<std::ptrdiff_t>(c.record.size()),
                                into.end(), [](std::uint8_t b) { return b == 0; }))
            << c.what;
    }
}

// The folder exists and only the file is absent, which makes the expected error FileNotFound and
// not one about the path.
TEST(MessageFile, AMissingFileIsADosError) {
    test::VirtualStation station;
    std::filesystem::create_directories(station.folder() / "MESSAGE");
    MessageBuffer into;
    into.fill(0xEE);
    RecordRead got;
    station.run([&] { got = readMessageFile(messageFilePath("NONE"), into); });
    EXPECT_EQ(got.status, ReadStatus::DosFailed);
    EXPECT_EQ(got.dosError, platform::DosError::FileNotFound);
    // A failed open must still clear the buffer, so that a caller cannot mistake old contents for
    // a message.
    EXPECT_TRUE(std::all_of(into.begin(), into.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(MessageFile, HostNamesAreFoundWithoutRegardToCase) {
    test::VirtualStation station;
    // Folder and file are lower case on the host, while messageFilePath keeps the upper-case
    // MESSAGE and MSG; the lookup has to bridge both parts of the path.
    std::filesystem::create_directories(station.folder() / "message");
    station.writeFile("message/hello.msg",
                      "\x97"
                      "HI\x80");
    MessageBuffer into{};
    RecordRead got;
    station.run([&] { got = readMessageFile(messageFilePath("HELLO"), into); });
    EXPECT_EQ(got.status, ReadStatus::Read);
    EXPECT_EQ(got.length, 4u);
}

}  // namespace
}  // namespace gm::message
