// The trace's reading of a whole conversation: a call, the wake-up, a command, a frame with a
// NAK, the end and the hang-up.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "trace/trace_decoder.h"
#include "trace/trace_format.h"

namespace gm::trace {
namespace {

using namespace std::chrono_literals;

// Plays both sides of a serial conversation into a PortDecoder, one byte per millisecond, and
// compares the lines it reads out of them. tx() and rx() collect finished lines after each call,
// while block() and sumOf() supply the frame blocks and their expected sums. The decoder holds a
// frame's lines back until the frame ends, so a test must end the frame or call finish(), then
// collect(), before it looks at them.
struct Conversation {
    PortDecoder d{0x2F8};
    platform::Nanos t{0};
    std::vector<std::string> lines;
    void tx(std::string_view bytes) {
        for (char c : bytes) d.transmit(static_cast<std::uint8_t>(c), t += 1ms);
        collect();
    }
    void rx(std::string_view bytes) {
        for (char c : bytes) d.receive(static_cast<std::uint8_t>(c), t += 1ms);
        collect();
    }
    void collect() {
        for (const TraceLine& l : d.take()) lines.push_back(l.direction + " " + l.decoding);
    }
};

// A block is 133 bytes: 01h, the number, its complement, 128 data bytes, then a 16-bit sum of the
// first 131 bytes, low byte first. Block 3 filled with zeros sums to 1 + 3 + 252 = 256, stored as
// 00 01.
std::string block(int number, char fill) {
    std::string b(133, fill);
    b[0] = 0x01;
    b[1] = static_cast<char>(number);
    b[2] = static_cast<char>(0xFF - number);
    // Only the first block names the frame's kind; the decoder carries ML over to the later ones.
    if (number == 1) b[3] = 'M', b[4] = 'L';
    unsigned sum = 0;
    for (int i = 0; i < 131; ++i) sum += static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
    b[131] = static_cast<char>(sum & 0xFF);
    b[132] = static_cast<char>((sum >> 8) & 0xFF);
    return b;
}

// Block 3 of zeros gives "0100". The casts keep bytes of 80h and above from turning negative
// before they are joined.
std::string sumOf(const std::string& b) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X",
                  static_cast<unsigned char>(b[131]) | static_cast<unsigned char>(b[132]) << 8);
    return text;
}

TEST(TraceDecoder, AModemCallAndALoadFrame) {
    Conversation c;
    c.d.controlLines(true, true, c.t);
    c.tx("ATZ\r");
    c.rx("\r\nOK\r\n");
    c.tx("ATV0X0E0DT5551234\r");
    c.rx("2\r1\r");
    c.tx("\x08");
    c.rx("\x06");
    c.tx("AI\r");
    c.rx("O        W     S\x07\r");
    c.tx("\x02" + block(1, 'a'));
    c.rx("\x06");
    c.tx(block(2, 'b'));
    EXPECT_EQ(c.lines.size(), 10u) << "frame lines wait for the frame's end";
    c.rx("\x15");
    // The same block number after a NAK is reported as a repeat, not as a new block.
    c.tx(block(2, 'b'));
    c.rx("\x06");
    c.tx(block(3, '\0'));
    c.rx("\x06");
    // EOT ends the frame and releases its lines; only now is the total of 3 known.
    c.tx("\x04");
    c.rx("OK\x07\r");
    c.tx("GO\r");
    c.d.controlLines(false, false, c.t);
    c.d.finish();
    c.collect();

    std::vector<std::string> expected = {
        "-- DTR on, RTS on",
        "TX modem command ATZ<CR>",
        "RX result OK",
        "TX modem command ATV0X0E0DT5551234<CR>",
        "RX result 2 (RING)",
        "RX result 1 (CONNECT)",
        "TX BS (wake-up)",
        "RX ACK",
        "TX AI<CR>",
        "RX text \"O        W     S\"<BEL><CR>",
        "TX STX, ML block 1 of 3, sum " + sumOf(block(1, 'a')),
        "RX ACK",
        "TX ML block 2 of 3, sum " + sumOf(block(2, 'b')),
        "RX NAK (retry 1 of 10)",
        "TX ML block 2 of 3, sum " + sumOf(block(2, 'b')) + ", again (retry 1 of 10)",
        "RX ACK",
        "TX ML block 3 of 3, sum " + sumOf(block(3, '\0')),
        "RX ACK",
        "TX EOT (end of ML frame)",
        "RX text \"OK\"<BEL><CR>",
        "TX GO<CR>",
        "-- DTR off, RTS off",
    };
    EXPECT_EQ(c.lines, expected);
}

TEST(TraceDecoder, DirectLinkSynGarbageAndABadBlock) {
    Conversation c;
    c.tx("\x16");
    c.rx("x?");
    c.tx("\x16");
    c.rx("\x16");
    std::string bad = block(1, 'z');
    // Spoils the stored sum and leaves the header and data whole, so the block is still recognised
    // as ML block 1.
    bad[131] ^= 1;
    c.tx("\x02" + bad);
    c.rx("\x15");
    // A command in place of a resend ends the frame without EOT, so its total stays "?".
    c.tx("SC\r");  // the frame was given up
    c.rx("\x06");
    c.collect();
    ASSERT_EQ(c.lines.size(), 8u);
    EXPECT_EQ(c.lines[0], "TX SYN");
    EXPECT_EQ(c.lines[1], "RX bytes x? (no end)");
    EXPECT_EQ(c.lines[3], "RX SYN");
    EXPECT_NE(c.lines[4].find("ML block 1 of ?"), std::string::npos) << c.lines[4];
    EXPECT_NE(c.lines[4].find("(bad sum, should be"), std::string::npos) << c.lines[4];
    EXPECT_EQ(c.lines[5], "RX NAK (retry 1 of 10)");
    EXPECT_EQ(c.lines[6], "TX SC<CR>");
    EXPECT_EQ(c.lines[7], "RX ACK");
}

TEST(TraceDecoder, TheTenthNakFailsTheFrame) {
    Conversation c;
    c.tx("\x02" + block(1, 'q'));
    for (int i = 0; i < 10; ++i) {
        c.rx("\x15");
        // Nine resends answer the first nine NAKs; the tenth gets none.
        if (i < 9) c.tx(block(1, 'q'));
    }
    c.d.finish();
    c.collect();
    EXPECT_EQ(c.lines.back(), "RX NAK (10 of 10: the frame fails)");
    // The last three lines are the ninth NAK, the ninth resend and the tenth NAK.
    EXPECT_EQ(c.lines[c.lines.size() - 3], "RX NAK (retry 9 of 10)");
}

TEST(TraceFormat, TimePortDirectionDecodingAndHex) {
    // 12,345,678,000 ns is 12.345678 s: the time is shown to the microsecond, padded to 12
    // characters.
    TraceLine l{platform::Nanos{12'345'678'000}, 0x2F8, "TX", "AI<CR>", {0x41, 0x49, 0x0D}};
    EXPECT_EQ(formatTraceLine(l), "   12.345678 2F8 TX AI<CR>  [41 49 0D]");
    // The angle bracket and the quote are written as hex too, so data cannot be confused with the
    // notation's own marks.
    EXPECT_EQ(readableBytes(std::string_view("a<\"\x07\xC4", 5)), "a<3C><22><BEL><C4>");
    EXPECT_EQ(readableBytes("\x0C\xFF"), "<0C><FF>") << "form feed and FFh told apart";
}

}  // namespace
}  // namespace gm::trace
