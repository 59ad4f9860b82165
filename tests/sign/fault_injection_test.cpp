// The faults a virtual sign shows on purpose, from the [virtual_line] settings.

#include <gtest/gtest.h>

#include "sign_fixture.h"

namespace gm::sign::test {
namespace {

// Puts faults into the virtual line's settings and checks, from the station's side, what comes
// back for blocks and commands. with() lets a lambda change default settings, which it must take
// by reference, and the result goes to a SignOnCable. exchange() sends bytes and returns the
// answer, while tests of timing or carrier work the wire directly. One test keeps the default
// settings and puts the noise in the command itself, and the last dials through a
// VirtualSignNetwork.
VirtualLineSettings with(auto set) {
    VirtualLineSettings s;
    set(s);
    return s;
}

TEST(SignFaults, NakTheFirstTriesOfEveryBlock) {
    SignOnCable s(with([](auto& v) { v.nakFirstTries = 2; }));
    auto blocks = frameBlocks(messagePayload("TWO", std::string(200, 'T')));
    ASSERT_EQ(blocks.size(), 2u);
    // Only the first try of the first block carries the \x02; repeats and later blocks go without
    // it. The count of tries starts anew with each block: two refusals, then an ACK.
    EXPECT_EQ(s.exchange("\x02" + blocks[0]), kNak);
    EXPECT_EQ(s.exchange(blocks[0]), kNak);
    EXPECT_EQ(s.exchange(blocks[0]), kAck);
    EXPECT_EQ(s.exchange(blocks[1]), kNak);
    EXPECT_EQ(s.exchange(blocks[1]), kNak);
    EXPECT_EQ(s.exchange(blocks[1]), kAck);
    EXPECT_EQ(s.exchange("\x04").substr(0, 2), "OK");
    EXPECT_EQ(s.exchange("AI\r").size(), 45u) << "commands are not refused";
}

TEST(SignFaults, NakEveryNthBlockOnce) {
    SignOnCable s(with([](auto& v) { v.nakEveryNthBlock = 2; }));
    auto blocks = frameBlocks(messagePayload("FOUR", std::string(450, 'F')));
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(s.exchange("\x02" + blocks[0]), kAck);
    EXPECT_EQ(s.exchange(blocks[1]), kNak);
    EXPECT_EQ(s.exchange(blocks[1]), kAck);
    // A repeat is not counted as a block. If it were, this would be the fourth one sent and would
    // be refused.
    EXPECT_EQ(s.exchange(blocks[2]), kAck);
    EXPECT_EQ(s.exchange(blocks[3]), kNak);
    EXPECT_EQ(s.exchange(blocks[3]), kAck);
    EXPECT_EQ(s.exchange("\x04").substr(0, 2), "OK");
}

TEST(SignFaults, NoiseBeforeReplies) {
    SignOnCable s(with([](auto& v) { v.noiseBeforeReplies = 5; }));
    std::string ack = s.exchange("\x08");
    // Five noise bytes and the ACK.
    ASSERT_EQ(ack.size(), 6u);
    EXPECT_EQ(ack.back(), '\x06');
    for (char c : ack.substr(0, 5))
        EXPECT_EQ(std::string("\x06\x15\x07\r\x16").find(c), std::string::npos)
            << "noise that ends a reply early";
    std::string ci = s.exchange("CI\r");
    // Skips the five noise bytes and takes the 14 characters of the date and time.
    EXPECT_EQ(ci.substr(5, 14), "12/24/26 10:30");
    EXPECT_EQ(s.exchange("\x16"), "\x16") << "the SYN answer is not a reply";
}

TEST(SignFaults, ANoisyClockInTheClLineIsRefusedAndTheNextCommandAnswered) {
    // The station builds "CL " from the first 14 bytes of a noisy CI reply: wake-up, frame starts
    // and other control bytes land in the command line.
    SignOnCable s;
    // All the noises go to the same sign, so a line left half-read by one would also upset the
    // next.
    for (const std::string noise : {"\x08\x02\x8E", "\x01zz", "\x02", "\x08", "\x1B\x7F"}) {
        SCOPED_TRACE(shown(noise));
        EXPECT_EQ(s.exchange("CL " + noise + "01/01/26 00\r"), kNak) << "one NAK for the line";
        const std::string gi = s.exchange("GI\r");
        EXPECT_EQ(gi.substr(gi.size() - 2), "\x07\r") << "the next command is answered";
        EXPECT_EQ(s.exchange("\x08"), kAck) << "a wake-up between commands still is one";
    }
}

TEST(SignFaults, SlowReplies) {
    SignOnCable s(with([](auto& v) { v.slowReplyMs = 1500; }));
    s.wire().send("\x08");
    // Looks on both sides of the 1500 ms delay: nothing at 1400, the ACK by 1600.
    s.wire().wait(1400 * kMs);
    EXPECT_EQ(s.wire().take(), "");
    s.wire().wait(200 * kMs);
    EXPECT_EQ(s.wire().take(), kAck);
}

TEST(SignFaults, DropTheCableAfterNBytes) {
    // The SYN that found the sign is the first byte.
    SignOnCable s(with([](auto& v) { v.dropAfterBytes = 4; }));
    EXPECT_TRUE(s.wire().dcd());
    EXPECT_EQ(s.exchange("AI\r"), "") << "the fourth byte arrives, the answer to it is lost";
    EXPECT_FALSE(s.wire().dcd()) << "the line is gone";
    EXPECT_EQ(s.wire().line().takeNotices(),
              std::vector<std::string>{
                  "virtual line: dropped after 4 bytes from the station (drop_after_bytes)"});
    // Even the SYN and the wake-up get no answer until DTR has been dropped and raised.
    EXPECT_EQ(s.exchange("\x16\x08"), "");
    s.wire().dtr(false);
    s.wire().wait(kSecond);
    s.wire().dtr(true);
    EXPECT_EQ(s.exchange("\x16"), "\x16") << "back after DTR went off and on";
}

TEST(SignFaults, DropTheCallAfterNBytes) {
    TempFolder dir;
    VirtualLineSettings settings;
    settings.signsFolder = dir.path();
    settings.dropAfterBytes = 3;
    VirtualSignNetwork network(settings);
    Wire w(network);
    // V0 gives numeric results, X0 keeps to the basic set and E0 turns echo off, so a connection
    // reads as just "1" and a return.
    w.send("ATV0X0E0D5551234\r");
    ASSERT_TRUE(w.waitFor("1\r"));
    w.take();
    w.send("\x08");
    w.wait(kSecond);
    EXPECT_EQ(w.take(), kAck);
    w.send("AI\r");
    w.wait(kSecond);
    EXPECT_EQ(w.take(), "3\r") << "NO CARRIER, and the sign's answer is lost";
    EXPECT_FALSE(w.dcd());
    w.send("ATD5551234\r");
    EXPECT_TRUE(w.waitFor("1\r")) << "a new call starts counting again";
}

}  // namespace
}  // namespace gm::sign::test
