// The modem's result codes and the dial command: pure pieces of dialling.

#include <gtest/gtest.h>

#include "comm/link.h"

namespace gm::comm {
namespace {

// Codes are told apart as raw bytes: the digit '0' (0x30) is unexpected, while 0x00 means go on
// waiting. The difference matters because the reader below yields 0x00 for a bare CR, and such
// noise must not end the wait.
TEST(ModemResult, EveryCodeOfTheTableAndOthers) {
    struct Row {
        std::uint8_t code;
        ModemTreatment treatment;
    };
    const Row rows[] = {
        {'0', ModemTreatment::Unexpected},   {'1', ModemTreatment::Connected},
        {'2', ModemTreatment::KeepWaiting},  {'3', ModemTreatment::Failure},
        {'4', ModemTreatment::Unexpected},   {'5', ModemTreatment::Connected},
        {'6', ModemTreatment::NoDialTone},   {'7', ModemTreatment::Failure},
        {0x00, ModemTreatment::KeepWaiting}, {'8', ModemTreatment::Unexpected},
        {'O', ModemTreatment::Unexpected},   {0xFF, ModemTreatment::Unexpected},
    };
    for (const Row& r : rows)
        EXPECT_EQ(treatModemResult(r.code), r.treatment) << "code " << int(r.code);
}

// The reader holds one character, and a CR hands it out without clearing it: '1', '2', CR gives
// '2', and so does a second CR. A line feed is stored like any other character, so it replaces the
// code.
TEST(ModemResult, ACarriageReturnCompletesALineWithItsLatestCharacter) {
    ModemResultReader reader;
    EXPECT_EQ(reader.feed(CR), std::optional<std::uint8_t>(0x00)) << "a bare CR is line noise";
    EXPECT_FALSE(reader.feed('1'));
    EXPECT_FALSE(reader.feed('2'));
    EXPECT_EQ(reader.feed(CR), std::optional<std::uint8_t>('2'));
    EXPECT_EQ(reader.feed(CR), std::optional<std::uint8_t>('2')) << "the latest character stays";
    EXPECT_FALSE(reader.feed('\n'));
    EXPECT_EQ(reader.feed(CR), std::optional<std::uint8_t>('\n'));
}

// A blank ends the number, so "555 1234" dials 555, while dashes are dropped wherever they stand.
// An entry that fills its 16 characters has no blank to end it.
TEST(DialCommand, FromADirectoryEntry) {
    struct Row {
        std::string_view entry;
        char method;
        std::string_view command;
    };
    const Row rows[] = {
        {"555-1234        ", 'T', "ATV0X0E0DT5551234\r"},
        {"555-1234        ", 'P', "ATV0X0E0DP5551234\r"},
        {"1234567890123456", 'T', "ATV0X0E0DT1234567890123456\r"},
        {"1-800-555-12-34-", 'T', "ATV0X0E0DT18005551234\r"},
        {"555 1234        ", 'T', "ATV0X0E0DT555\r"},
        {"9,W555-1234@    ", 'T', "ATV0X0E0DT9,W5551234@\r"},
    };
    for (const Row& r : rows) EXPECT_EQ(dialCommand(r.entry, r.method), r.command) << r.entry;
}

}  // namespace
}  // namespace gm::comm
