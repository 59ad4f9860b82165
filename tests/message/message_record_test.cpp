// Record length, the checks of a record to be written, and message names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message/message_record.h"

namespace gm::message {
namespace {

// Takes a string_view, so a plain literal ends at its first 00h. Cases with an empty cell pass a
// std::string with an explicit length instead.
std::vector<std::uint8_t> bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// The length includes the end code, so 0 is free to mean that there is none. An end code alone
// gives 1: this function does not ask whether the record is valid.
TEST(MessageRecord, LengthCountsThroughTheFirstEndCode) {
    struct {
        const char* what;
        std::vector<std::uint8_t> record;
        std::size_t want;
    } cases[] = {
        {"mode, one character, end",
         bytes("\x97"
               "A\x80"),
         3},
        {"bytes after the end code",
         bytes("\x97"
               "AB\x80"
               "CD\x80"),
         4},
        {"no end code",
         bytes("\x97"
               "AB"),
         0},
        {"nothing", {}, 0},
        {"end code alone", bytes("\x80"), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(messageRecordLength(c.record), c.want) << c.what;
}

TEST(MessageRecord, A480ByteRecordEndsAtIndex479) {
    MessageBuffer b{};
    b[0] = 0x97;
    // Fills indices 1 to 478, which with the mode code and the end code makes exactly 480 bytes,
    // the longest record that passes.
    std::fill(b.begin() + 1, b.begin() + 479, 'X');
    b[479] = 0x80;
    EXPECT_EQ(messageRecordLength(b), 480u);
    EXPECT_EQ(checkRecord(b), RecordFault::None);
}

TEST(MessageRecord, ChecksOfARecordToBeWritten) {
    // One byte more than a record may have: the end code at index 480 lies outside the 480 bytes
    // searched, so the fault is NoEndCode and not one about length.
    std::vector<std::uint8_t> tooLong(481, 'X');
    tooLong[0] = 0x97;
    tooLong[480] = 0x80;
    // Apart from the fault it is meant to show, a case is kept sound: "AB" with its end code has
    // the minimum three bytes and lacks only the mode code. A 00h counts as a fault before the end
    // code but not after it, because the check stops there.
    struct {
        const char* what;
        std::vector<std::uint8_t> record;
        RecordFault want;
    } cases[] = {
        {"three bytes",
         bytes("\x97"
               "A\x80"),
         RecordFault::None},
        {"travel mode",
         bytes("\x84"
               "A\x80"),
         RecordFault::None},
        {"mode and end code only", bytes("\x97\x80"), RecordFault::TooShort},
        {"no mode code", bytes("AB\x80"), RecordFault::NoModeCode},
        {"effect as mode",
         bytes("\x85"
               "A\x80"),
         RecordFault::NoModeCode},
        {"empty cell inside",
         bytes(std::string("\x97"
                           "A\0B\x80",
                           5)),
         RecordFault::EmptyCell},
        {"empty cell after the end",
         bytes(std::string("\x97"
                           "AB\x80\0",
                           5)),
         RecordFault::None},
        {"no end code",
         bytes("\x97"
               "AB"),
         RecordFault::NoEndCode},
        {"end code at index 480", tooLong, RecordFault::NoEndCode},
    };
    for (const auto& c : cases) EXPECT_EQ(checkRecord(c.record), c.want) << c.what;
}

TEST(MessageRecord, ModeCodes) {
    for (int b = 0; b < 256; ++b) {
        // Five values in all: 97h and 81h to 84h. The neighbour 85h is an effect, which the checks
        // above refuse as a first byte.
        bool mode = b == 0x97 || (b >= 0x81 && b <= 0x84);
        EXPECT_EQ(isModeCode(static_cast<std::uint8_t>(b)), mode) << b;
    }
}

// Valid names have one to eight characters out of upper-case letters, digits and the underscore. A
// digit may come first, and the extension is not part of the name.
TEST(MessageRecord, Names) {
    struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"A", true},      {"HELLO_1", true}, {"ABCDEFGH", true}, {"ABCDEFGHI", false},
        {"", false},      {"hello", false},  {"A-B", false},     {"A B", false},
        {"A.MSG", false}, {"09", true},      {"_", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidMessageName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace gm::message
