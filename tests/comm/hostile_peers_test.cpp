// Far ends that never let a wait end by themselves: each wait ends within its limit, with the
// fault that ended it, and only a NAK from the sign has a block sent again.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "comm/link.h"
#include "comm/protocol.h"
#include "console/console.h"
#include "link_fixture.h"

namespace gm::comm {
namespace {

using test::ScriptedLine;

// Answers SYN with SYN and the wake-up with ACK; `onCommand` gets every byte after that.
std::function<void(ScriptedLine&, std::uint8_t)> syncingSign(
    std::function<void(ScriptedLine&, std::uint8_t)> afterWake) {
    // Shared, because std::function copies the lambda when it is handed to the station and the
    // copies must see one flag. It is never set back, so each station needs a sign of its own.
    auto woke = std::make_shared<bool>(false);
    return [woke, afterWake](ScriptedLine& l, std::uint8_t b) {
        // SYN and BS are special only before the wake-up. Later they may be block data and go to
        // `afterWake` like other bytes.
        if (!*woke && b == SYN) return l.answer(SYN);
        if (!*woke && b == BS) {
            *woke = true;
            return l.answer(ACK);
        }
        if (*woke) afterWake(l, b);
    };
}

// Bytes that end nothing: never ACK, NAK, BEL or CR.
std::string noise(std::size_t n) {
    std::mt19937 rng(33);
    std::string s;
    while (s.size() < n) {
        auto b = static_cast<char>(rng());
        // Without these bytes, a wait that ends early cannot be put down to a valid answer in the
        // noise.
        if (b != ACK && b != NAK && b != BEL && b != CR && b != SYN) s.push_back(b);
    }
    return s;
}

LoadFrame oneBlockFrame() {
    LoadFrame f;
    startFrame(f);
    // The 01 in the text is followed by H, so the search for 01 01 FE below does not take it for
    // the start of a block.
    for (char c : std::string("ML\x01HELLO")) putFrameByte(f, static_cast<std::uint8_t>(c));
    putFrameByte(f, EOT);
    closeFrame(f);
    return f;
}

// Connect times connectSign alone. Frame first connects and wakes the sign, then times sendFrame.
enum class Step { Connect, Frame };

struct Peer {
    const char* name;
    // A null function makes a far end that never answers.
    std::function<void(ScriptedLine&, std::uint8_t)> far;
    Step step;
    // Times on the station's clock, not from the step's start: ESC at 6 s comes about 4 s into the
    // frame, after the two wake-up pauses.
    std::vector<test::TimedKey> keys;
    LinkFault fault;
    double endsAfterAtMost;  // program seconds from the step's start
    std::size_t blockSends;  // how often the block went out
};

TEST(HostilePeers, EveryWaitEndsWithinItsLimitAndOnlyANakResends) {
    constexpr int kLimit = 10;
    // Bytes received after the wake-up. The peers' lambdas hold it by reference, so it must
    // outlive the runs.
    int blockBytes = 0;
    const std::vector<Peer> peers = {
        {"every SYN answered by NAK",
         [](ScriptedLine& l, std::uint8_t b) {
             if (b == SYN) l.answer(NAK);
         },
         Step::Connect,
         {},
         LinkFault::TimeLimit,
         kLimit + 0.2,
         0},
        {"silence", nullptr, Step::Connect, {}, LinkFault::TimeLimit, kLimit + 0.2, 0},
        {"ESC while synchronising",
         nullptr,
         Step::Connect,
         {{3.0, "Esc"}},
         LinkFault::Escape,
         3.2,
         0},
        {"one byte every 5 s",
         syncingSign([](ScriptedLine& l, std::uint8_t b) {
             // Eight bytes 5 s apart go on for 40 s. Each gap is shorter than the 10 s limit, so a
             // limit started again by every byte would be overrun.
             if (b != EOT && b != SOH && b != STX) return;
             for (int i = 1; i <= 8; ++i) l.answerAfter(5.0, "x");
         }),
         Step::Frame,
         {},
         LinkFault::TimeLimit,
         kLimit + 0.5,
         1},
        {"a reply that never ends",
         syncingSign([&blockBytes](ScriptedLine& l, std::uint8_t) {
             if (++blockBytes == 134) l.answer(std::string(100000, 'A'));
         }),
         Step::Frame,
         {},
         LinkFault::TimeLimit,
         kLimit + 0.5,
         1},
        {"noise",
         syncingSign([&blockBytes](ScriptedLine& l, std::uint8_t) {
             if (++blockBytes == 134) l.answer(noise(20000));
         }),
         Step::Frame,
         {},
         LinkFault::TimeLimit,
         kLimit + 0.5,
         1},
        {"a drop mid-frame",
         syncingSign([&blockBytes](ScriptedLine& l, std::uint8_t) {
             // Byte 60 falls inside the first block, whose start has already gone out, so one send
             // is counted.
             if (++blockBytes == 60) l.lines = 0x30;  // DCD off: the cable is out
         }),
         Step::Frame,
         {},
         LinkFault::CarrierLost,
         0.2,
         1},
        {"a connection closed at once",
         [](ScriptedLine& l, std::uint8_t b) {
             if (b == SYN) l.answer(SYN);
             // The line drops at the wake-up, so wakeSign fails and no block is sent.
             if (b == BS) l.lines = 0x00;
         },
         Step::Frame,
         {},
         LinkFault::CarrierLost,
         0.2,
         0},
        {"ESC on a block",
         syncingSign([](ScriptedLine&, std::uint8_t) {}),
         Step::Frame,
         {{6.0, "Esc"}},
         LinkFault::Escape,
         6.2,
         1},
        {"every block NAKed",
         syncingSign([&blockBytes](ScriptedLine& l, std::uint8_t) {
             // True at bytes 134, 267, 400 and so on, once for each 133-byte send. Byte 1 also
             // leaves remainder 1, and the second condition keeps it from being answered.
             if (++blockBytes % 133 == 1 && blockBytes > 1) l.answer(NAK);
         }),
         Step::Frame,
         {},
         LinkFault::Nak,
         5.0,
         10},
    };
    for (const Peer& p : peers) {
        SCOPED_TRACE(p.name);
        // The count is shared by all peers; left over from the last one, it would miss 134 or 60
        // and the peer would not act.
        blockBytes = 0;
        test::LinkStation station('S', p.keys);
        station.line(0x2F8).onByte = p.far;
        // Starts true, so a run that ends before the step sets it fails the check below.
        bool ok = true;
        double from = 0, took = 0;
        std::optional<LinkFault> fault;
        const LoadFrame frame = oneBlockFrame();
        station.run([&] {
            setLinkTimeoutSeconds(kLimit);
            console::setTextMode();
            if (p.step == Step::Connect) {
                ok = connectSign("").connected;
            } else {
                ok = connectSign("").connected && wakeSign();
                // ASSERT leaves only this lambda, not the test. Connecting or waking may fail only
                // for a peer whose block is never to go out.
                ASSERT_TRUE(ok || p.blockSends == 0);
                if (ok) {
                    from = station.seconds();
                    ok = sendFrame(frame);
                } else {
                    from = station.seconds();
                }
            }
            took = station.seconds() - from;
            fault = lastLinkFault();
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(fault, p.fault);
        EXPECT_LE(took, p.endsAfterAtMost);
        const std::string& sent = station.line(0x2F8).sent();
        std::size_t sends = 0;
        // 01, block number 1 and its complement FE open the block, so each match is one send.
        for (std::size_t at = sent.find("\x01\x01\xFE"); at != std::string::npos;
             at = sent.find("\x01\x01\xFE", at + 1))
            ++sends;
        EXPECT_EQ(sends, p.blockSends) << "only a NAK sends a block again";
    }
}

TEST(HostilePeers, APortNotOpenFailsTheCallAtOnceWithItsNotice) {
    for (char kind : {'T', 'S'}) {
        SCOPED_TRACE(kind);
        test::LinkStation station(kind);
        station.line(0x2F8).closedBecause = "/dev/ttyUSB0 is busy: another program holds it";
        ConnectResult call;
        double took = 0;
        station.run([&] {
            console::setTextMode();
            // A modem failure is shown on row 21 and a cable failure at the cursor; with the
            // cursor there, one check serves both kinds.
            console::setCursor(21, 0);
            call = connectSign("5550101");
            took = station.seconds();
            showConnectFailure(call.code);
        });
        EXPECT_FALSE(call.connected);
        EXPECT_EQ(call.code, PORT_NOT_OPEN_CODE);
        EXPECT_LT(took, 0.1);
        EXPECT_EQ(station.row(21).substr(0, 46), "/dev/ttyUSB0 is busy: another program holds it");
        EXPECT_EQ(station.line(0x2F8).sent(), "") << "nothing sent into a port that is not open";
    }
}

}  // namespace
}  // namespace gm::comm
