// Load frames, byte for byte: blocks, numbers, sums, the EOT and the block limit.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "comm/protocol.h"

namespace gm::comm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A literal passed here ends at its first zero byte, so tests that need a zero in the data push it
// separately.
Bytes bytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Five stamp bytes and nine of name fill 14 of the 18; the last four stay zero.
std::array<std::uint8_t, 18> entryBytes() {
    std::array<std::uint8_t, 18> e{};
    const std::uint8_t stamp[] = {0x20, 0x4C, 0x96, 0x5D, '|'};  // time, date, sort key
    std::copy(std::begin(stamp), std::end(stamp), e.begin());
    std::string_view name = "HELLO.MSG";
    std::copy(name.begin(), name.end(), e.begin() + 5);
    return e;
}

// Every block's number, complement and sum hold; the payloads joined.
Bytes checkedPayload(const LoadFrame& f) {
    // A block is 133 bytes: SOH, number, complement, 128 of payload, then the sum with its low
    // byte first. Only closed blocks are read, since the array may hold others that are not part
    // of the frame.
    Bytes payload;
    for (std::size_t i = 0; i < f.closedBlocks; ++i) {
        const FrameBlock& b = f.blocks[i];
        EXPECT_EQ(b[0], SOH);
        EXPECT_EQ(b[1], i + 1);
        EXPECT_EQ(b[2], 0xFF - (i + 1));
        // The sum takes in the three leading bytes as well as the payload, but not itself.
        unsigned sum = std::accumulate(b.begin(), b.begin() + 131, 0u) & 0xFFFF;
        EXPECT_EQ(b[131], sum & 0xFF) << "block " << i + 1;
        EXPECT_EQ(b[132], sum >> 8) << "block " << i + 1;
        payload.insert(payload.end(), b.begin() + 3, b.begin() + 131);
    }
    return payload;
}

TEST(LoadFrame, AShortMessageGoesAsOneBlock) {
    LoadFrame f;
    const std::uint8_t record[] = {0x97, 'H', 'I', 0x80};
    auto entry = entryBytes();
    ASSERT_TRUE(buildMessageFrame(f, entry, record));
    ASSERT_EQ(f.closedBlocks, 1u);

    FrameBlock expected{};
    Bytes head = {SOH, 0x01, 0xFE, 'M', 'L', 0x01};
    head.insert(head.end(), entry.begin(), entry.end());
    head.insert(head.end(), std::begin(record), std::end(record));
    head.push_back(EOT);
    std::copy(head.begin(), head.end(), expected.begin());
    // Summing `head` is enough, because the rest of the payload is zero and adds nothing.
    unsigned sum = std::accumulate(head.begin(), head.end(), 0u);
    expected[131] = static_cast<std::uint8_t>(sum & 0xFF);
    expected[132] = static_cast<std::uint8_t>(sum >> 8);
    EXPECT_EQ(f.blocks[0], expected);
}

TEST(LoadFrame, AnEotOnByte128IsFollowedByAnAllZeroBlock) {
    // 3 header + 18 entry + record + EOT = 128: a record of 106 bytes.
    Bytes record(106, 'A');
    record.front() = 0x97;
    record.back() = 0x80;
    LoadFrame f;
    ASSERT_TRUE(buildMessageFrame(f, entryBytes(), record));
    ASSERT_EQ(f.closedBlocks, 2u);
    EXPECT_EQ(f.blocks[0][130], EOT);
    Bytes payload = checkedPayload(f);
    EXPECT_TRUE(std::all_of(payload.begin() + 128, payload.end(), [](auto b) { return b == 0; }));
    // 1 + 2 + FDh is 100h, so the low byte of the sum is 0 and the carry stands in the high byte.
    EXPECT_EQ(f.blocks[1][131], (SOH + 2 + 0xFD) & 0xFF);

    // One byte less: the EOT is byte 127 and the frame is one block.
    record.erase(record.begin() + 1);
    // The same frame is built again: the count is 1, not 3, because building starts the frame
    // over.
    ASSERT_TRUE(buildMessageFrame(f, entryBytes(), record));
    EXPECT_EQ(f.closedBlocks, 1u);
}

// A block is sent even when nothing was put in it, so a frame closed straight after its start is
// not empty.
TEST(LoadFrame, CloseFrameOnAFreshBlockSendsItAllZero) {
    LoadFrame f;
    startFrame(f);
    closeFrame(f);
    ASSERT_EQ(f.closedBlocks, 1u);
    EXPECT_EQ(checkedPayload(f), Bytes(128, 0));
}

TEST(LoadFrame, NinetyTwoBlocksAtMost) {
    LoadFrame f;
    startFrame(f);
    // 92 x 128 is 11776 bytes. This puts 11775, and the EOT fills the last place in block 92.
    for (std::size_t i = 0; i < 92 * 128 - 1; ++i) putFrameByte(f, static_cast<std::uint8_t>(i));
    putFrameByte(f, EOT);  // byte 128 of block 92: the closing zero block no longer fits
    closeFrame(f);
    EXPECT_TRUE(f.overflow);

    // Starting again clears the overflow. One byte fewer puts the EOT on byte 127 of block 92, so
    // no zero block has to follow.
    startFrame(f);
    for (std::size_t i = 0; i < 92 * 128 - 2; ++i) putFrameByte(f, 0x55);
    putFrameByte(f, EOT);
    closeFrame(f);
    EXPECT_FALSE(f.overflow);
    EXPECT_EQ(f.closedBlocks, 92u);
    EXPECT_EQ(checkedPayload(f).size(), 92u * 128);
}

TEST(LoadFrame, ASequenceFrameAndItsImmediateForm) {
    std::array<std::uint8_t, 18> entry{};
    // The literal is split because a hex escape takes as many digits as follow it: joined, the 8
    // would become part of \x44. The same holds for the other split literals in these tests.
    std::string_view named =
        "\x11\x22\x33\x44"
        "80101____.S01";
    std::copy(named.begin(), named.end(), entry.begin());
    Bytes record = bytesOf("HELLO,NEWS");
    record.push_back(0);
    record.push_back('x');  // after the terminator: not sent

    LoadFrame f;
    ASSERT_TRUE(buildSequenceFrame(f, entry, record, false));
    Bytes payload = checkedPayload(f);
    Bytes expected = bytesOf("SL\x01");
    expected.insert(expected.end(), entry.begin(), entry.end());
    // This drops only the 'x'. The terminating zero is sent, and the EOT comes after it.
    expected.insert(expected.end(), record.begin(), record.end() - 1);
    expected.push_back(EOT);
    EXPECT_EQ(Bytes(payload.begin(), payload.begin() + expected.size()), expected);
    EXPECT_EQ(payload[expected.size()], 0);

    ASSERT_TRUE(buildSequenceFrame(f, entry, record, true));
    payload = checkedPayload(f);
    Bytes immediate = bytesOf(
        "SL\x01\x11\x22\x33\x44"
        "0$ON_");
    // The immediate form keeps the four stamp bytes, puts "0$ON_" in place of entry bytes 4 to 8
    // ("80101") and takes the rest from byte 9 on. The length is unchanged: 3 + 4 + 5 + 9 = 21.
    immediate.insert(immediate.end(), entry.begin() + 9, entry.end());
    EXPECT_EQ(Bytes(payload.begin(), payload.begin() + 21), immediate);

    Bytes unterminated = bytesOf("HELLO");
    // Without a zero there is no end to the record, and the frame is refused.
    EXPECT_FALSE(buildSequenceFrame(f, entry, unterminated, false));
}

TEST(LoadFrame, AGraphicFrameWithItsHeaderFields) {
    std::array<std::uint8_t, 33> header{};
    header[0] = 0x2A;
    for (int i = 1; i <= 20; ++i) header[static_cast<std::size_t>(i)] = ' ';
    header[1] = 'S', header[2] = 'U', header[3] = 'N', header[20] = '+';
    header[21] = 3;  // speed
    header[22] = 2005 & 0xFF, header[23] = 2005 >> 8;
    header[24] = 17, header[25] = 6;   // 17 June
    header[26] = 45, header[27] = 13;  // 13:45
    header[28] = 2, header[29] = 0;    // frames
    header[30] = 5, header[31] = 0;    // width
    header[32] = 16;                   // height: two lines
    // Two frames of five columns, each column two bytes for 16 lines: 20 bytes.
    Bytes columns(2 * 5 * 2);
    std::iota(columns.begin(), columns.end(), std::uint8_t{1});

    LoadFrame f;
    ASSERT_TRUE(buildGraphicFrame(f, 123, header, columns));
    Bytes payload = checkedPayload(f);
    // The DOS date form: 25 x 512 + 6 x 32 + 17 = 13009, or 32D1h, sent as D1h then 32h.
    std::uint16_t date = (2005 - 1980) * 512 + 6 * 32 + 17;
    Bytes expected = bytesOf(
        "GL\x04"
        "123");
    expected.push_back(date & 0xFF);
    expected.push_back(date >> 8);
    expected.push_back(45);
    expected.push_back(13);
    expected.insert(expected.end(), header.begin() + 1, header.begin() + 21);
    // The speed is sent as a digit character, not as the binary 3 in the header.
    expected.push_back('3');
    expected.insert(expected.end(), {2, 0, 5, 0, 16});
    expected.insert(expected.end(), columns.begin(), columns.end());
    expected.push_back(EOT);
    EXPECT_EQ(Bytes(payload.begin(), payload.begin() + expected.size()), expected);
    // The stamp has the frame's four date and time bytes in reverse: 32h, D1h, hour 13, minute 45.
    EXPECT_EQ(graphicStamp(header), (GraphicStamp{static_cast<std::uint8_t>(date >> 8),
                                                  static_cast<std::uint8_t>(date & 0xFF), 13, 45}));

    columns.pop_back();
    EXPECT_FALSE(buildGraphicFrame(f, 123, header, columns)) << "data not matching the header";
    columns.push_back(0);
    // The data is back to 20 bytes, so it is the number that is refused: 100 lies just below the
    // first graphic, 101.
    EXPECT_FALSE(buildGraphicFrame(f, 100, header, columns));
}

TEST(LoadFrame, AGraphicTooLargeForNinetyTwoBlocksIsRefused) {
    std::array<std::uint8_t, 33> header{};
    header[0] = 0x2A;
    header[22] = 2026 & 0xFF, header[23] = 2026 >> 8, header[24] = 1, header[25] = 1;
    header[28] = 50, header[30] = 128, header[32] = 24;  // 50 x 128 x 3 = 19200 bytes
    // The data matches the header, which leaves size as the reason for refusal: 19200 bytes
    // against the 11776 that 92 blocks hold.
    Bytes columns(50 * 128 * 3, 0xAA);
    LoadFrame f;
    EXPECT_FALSE(buildGraphicFrame(f, 200, header, columns));
}

}  // namespace
}  // namespace gm::comm
