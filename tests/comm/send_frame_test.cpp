// Sending a load frame: STX once, blocks answered one by one, NAKed blocks resent, the lone EOT.

#include <gtest/gtest.h>

#include <deque>

#include "comm/protocol.h"
#include "console/console.h"
#include "link_fixture.h"

namespace gm::comm {
namespace {

// A far end that answers each block with the next scripted reply (ACK when none is left), and
// the lone EOT with "OK".
struct BlockSign {
    std::deque<std::string> replies;
    std::vector<std::string> chunks;  // what the station sent for each answer
    std::string chunk;

    // The line keeps a callback that holds this object's address, so the sign must stay alive and
    // in place while the station runs.
    void attach(test::ScriptedLine& line) {
        line.onByte = [this](test::ScriptedLine& l, std::uint8_t b) {
            chunk.push_back(static_cast<char>(b));
            // EOT counts as the lone one just when it opens a chunk; the same value inside a block
            // is data and must not end the chunk.
            bool lone = chunk.size() == 1 && b == EOT;
            // A block is 133 bytes long, and 134 when the STX that opens the frame stands before
            // it. A resend comes without STX, so the length has to be chosen for each chunk from
            // its first byte.
            bool block = chunk.size() == (static_cast<std::uint8_t>(chunk[0]) == STX ? 134u : 133u);
            if (!lone && !block) return;
            chunks.push_back(chunk);
            chunk.clear();
            if (lone) return l.answer("OK\a\r");
            std::string r = "\x06";
            if (!replies.empty()) {
                r = replies.front();
                replies.pop_front();
            }
            l.answer(r);
        };
    }
};

// 300 bytes and the closing EOT make 301, which takes three blocks of 128 data bytes (128 + 128 +
// 45). The values wrap after 255, so the data also holds bytes equal to STX, EOT, ACK and NAK.
LoadFrame threeBlockFrame() {
    LoadFrame f;
    startFrame(f);
    for (int i = 0; i < 300; ++i) putFrameByte(f, static_cast<std::uint8_t>(i));
    putFrameByte(f, EOT);
    closeFrame(f);
    return f;
}

std::string blockBytes(const LoadFrame& f, std::size_t i) {
    return std::string(f.blocks[i].begin(), f.blocks[i].end());
}

TEST(SendFrame, BlocksInOrderWithOneStxThenTheLoneEot) {
    test::LinkStation station('S');
    BlockSign sign;
    sign.attach(station.line(0x2F8));
    LoadFrame f = threeBlockFrame();
    bool sent = false;
    std::optional<SignReply> final;
    station.run([&] {
        // The block counter is drawn from the cursor, so its place is set here and read back below
        // from row 17, column 20.
        console::setCursor(17, 20);
        sent = sendFrame(f);
        // The sign's answer to the EOT is left unread by sendFrame; the caller has to fetch it
        // with a readReply of its own.
        final = readReply();
    });
    ASSERT_TRUE(sent);
    ASSERT_EQ(sign.chunks.size(), 4u);
    EXPECT_EQ(sign.chunks[0], "\x02" + blockBytes(f, 0));
    EXPECT_EQ(sign.chunks[1], blockBytes(f, 1));
    EXPECT_EQ(sign.chunks[2], blockBytes(f, 2));
    EXPECT_EQ(sign.chunks[3], "\x04");
    ASSERT_TRUE(final);
    EXPECT_EQ(final->text(), "OK");
    EXPECT_EQ(station.row(17).substr(20, 11), " Block <01>") << "the last counter shown stays";
    EXPECT_EQ(station.bells(), 0u);
}

TEST(SendFrame, ANakOnBlockTwoResendsItWithoutStx) {
    test::LinkStation station('S');
    BlockSign sign;
    sign.replies = {"\x06", "\x15"};
    sign.attach(station.line(0x2F8));
    LoadFrame f = threeBlockFrame();
    bool sent = false;
    station.run([&] { sent = sendFrame(f); });
    ASSERT_TRUE(sent);
    // Three blocks, one resend and the EOT. Once the two scripted replies are used up, the sign
    // answers ACK.
    ASSERT_EQ(sign.chunks.size(), 5u);
    EXPECT_EQ(sign.chunks[1], blockBytes(f, 1));
    EXPECT_EQ(sign.chunks[2], blockBytes(f, 1)) << "the same block again";
    EXPECT_EQ(sign.chunks[3], blockBytes(f, 2));
    EXPECT_EQ(station.bells(), 4u) << "four beeps for the NAK";
}

TEST(SendFrame, ANakOnTheFirstBlockResendsItWithoutStxToo) {
    test::LinkStation station('S');
    BlockSign sign;
    sign.replies = {"\x15"};
    sign.attach(station.line(0x2F8));
    LoadFrame f = threeBlockFrame();
    station.run([&] { sendFrame(f); });
    ASSERT_GE(sign.chunks.size(), 2u);
    EXPECT_EQ(sign.chunks[0], "\x02" + blockBytes(f, 0));
    EXPECT_EQ(sign.chunks[1], blockBytes(f, 0));
}

TEST(SendFrame, TheNinthNakIsRetriedTheTenthFails) {
    struct Row {
        int naks;
        bool sent;
        std::size_t chunks;  // block 1, each NAKed send of block 2, then what follows
    };
    // With 9 NAKs, block 2 gets through on its tenth send, and block 3 and the EOT follow: 1 + 9 +
    // 3 = 13 chunks. With 10, the frame is given up after 1 + 10 = 11.
    for (Row r : {Row{9, true, 1 + 9 + 3}, Row{10, false, 1 + 10}}) {
        test::LinkStation station('S');
        BlockSign sign;
        sign.replies.push_back("\x06");
        for (int i = 0; i < r.naks; ++i) sign.replies.push_back("\x15");
        sign.attach(station.line(0x2F8));
        LoadFrame f = threeBlockFrame();
        // Starts as the opposite of what is expected, so the check fails if the step does not run.
        bool sent = !r.sent;
        station.run([&] { sent = sendFrame(f); });
        EXPECT_EQ(sent, r.sent) << r.naks << " NAKs";
        EXPECT_EQ(sign.chunks.size(), r.chunks) << r.naks << " NAKs";
        EXPECT_EQ(station.bells(), 4u * static_cast<std::size_t>(r.naks));
        if (!r.sent) {
            EXPECT_NE(sign.chunks.back(), "\x04") << "no EOT after a failed frame";
        }
    }
}

TEST(SendFrame, NaksOnDifferentBlocksCountTogether) {
    test::LinkStation station('S');
    BlockSign sign;
    // Three NAKs on block 1, three on block 2 and four on block 3 make ten, with two ACKs between:
    // 12 chunks. No block comes near ten by itself, so a count kept per block would let this frame
    // through.
    sign.replies = {"\x15", "\x15", "\x15", "\x06", "\x15", "\x15",
                    "\x15", "\x06", "\x15", "\x15", "\x15", "\x15"};
    sign.attach(station.line(0x2F8));
    LoadFrame f = threeBlockFrame();
    bool sent = true;
    station.run([&] { sent = sendFrame(f); });
    EXPECT_FALSE(sent) << "the tenth NAK of the frame, on block 3";
    EXPECT_EQ(sign.chunks.size(), 12u);
}

// Anything but a NAK moves the frame on: a reply ended by BEL and CR counts like an ACK, whatever
// its words say.
TEST(SendFrame, ATextReplyAcceptsABlock) {
    test::LinkStation station('S');
    BlockSign sign;
    sign.replies = {"BUSY WRITING\a\r"};
    sign.attach(station.line(0x2F8));
    LoadFrame f = threeBlockFrame();
    bool sent = false;
    station.run([&] { sent = sendFrame(f); });
    EXPECT_TRUE(sent);
    EXPECT_EQ(sign.chunks.size(), 4u);
    EXPECT_EQ(sign.chunks[1], blockBytes(f, 1)) << "the next block, not a resend";
}

TEST(SendFrame, AnOverflowedFrameIsNotSent) {
    test::LinkStation station('S');
    LoadFrame f;
    startFrame(f);
    // 93 * 128 = 11904 bytes are more than a frame takes. Neither putFrameByte nor closeFrame
    // stops the caller here; the overflow comes out when sendFrame returns false before the first
    // byte, STX included, is on the line.
    for (std::size_t i = 0; i < 93 * 128; ++i) putFrameByte(f, 1);
    closeFrame(f);
    bool sent = true;
    station.run([&] { sent = sendFrame(f); });
    EXPECT_FALSE(sent);
    EXPECT_EQ(station.line(0x2F8).sent(), "");
}

}  // namespace
}  // namespace gm::comm
