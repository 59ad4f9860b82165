// Replies from outside that are wrong: garbage, far too long, cut short, none at all. The
// exchanges end by the protocol's own rules or the time limit, and nothing breaks.

#include <gtest/gtest.h>

#include <random>

#include "comm/protocol.h"
#include "console/console.h"
#include "link_fixture.h"

namespace gm::comm {
namespace {

using test::LinkStation;
using test::ScriptedLine;

// `reply` stays empty when the command fails. `seconds` is the station's clock as sendCommand
// returns, which the tests compare with the time limit or with the key that ended the wait.
struct Exchange {
    std::optional<SignReply> reply;
    double seconds = 0;
};

Exchange command(std::string answer, std::vector<test::TimedKey> keys = {}, int timeout = 60) {
    LinkStation station('S', std::move(keys));
    station.line(0x2F8).onByte = [answer](ScriptedLine& l, std::uint8_t b) {
        // The sign answers at the CR that ends the command. An empty `answer` adds no bytes, which
        // makes a silent sign.
        if (b == CR) l.answer(answer);
    };
    Exchange e;
    station.run([&] {
        setLinkTimeoutSeconds(timeout);
        e.reply = sendCommand(MI_COMMAND);
        e.seconds = station.seconds();
    });
    return e;
}

TEST(BadReplies, GarbageWithoutAnEndWaitsForTheTimeLimit) {
    std::mt19937 rng(19);
    std::string garbage;
    while (garbage.size() < 2000) {
        auto b = static_cast<char>(rng());
        // CR may occur in the garbage, as a CR with no BEL before it does not end a reply. The
        // fixed seed gives the same bytes on each run.
        if (b != ACK && b != NAK && b != BEL) garbage.push_back(b);
    }
    Exchange e = command(garbage, {}, 20);
    EXPECT_FALSE(e.reply);
    // 20 s from the start of the wait: bytes that keep coming do not lengthen it.
    EXPECT_NEAR(e.seconds, 20.0, 0.2);
}

TEST(BadReplies, GarbageEndedByANakFails) {
    Exchange e = command("\x01\xFFzz\r\r\x15");
    EXPECT_FALSE(e.reply);
}

TEST(BadReplies, TenThousandBytesAreCutToTheReplyArea) {
    std::string table;
    for (int i = 0; table.size() < 10000; ++i) table += "MSG" + std::to_string(i) + "\r";
    // BEL and CR come only after 10,000 or more bytes, so the reader has to go on past a full
    // reply area to find the end of the reply.
    Exchange e = command(table + "\a\r");
    ASSERT_TRUE(e.reply);
    EXPECT_TRUE(e.reply->cut);
    EXPECT_EQ(e.reply->bytes.size(), REPLY_AREA_SIZE);
    EXPECT_EQ(e.reply->text(), table.substr(0, REPLY_AREA_SIZE));
}

TEST(BadReplies, AReplyCutShortEndsAtTheTimeLimitOrEscape) {
    // BEL alone is not the end: the CR after it never comes, so the wait runs to its limit.
    Exchange limit = command("HALF A TAB\a", {}, 10);
    EXPECT_FALSE(limit.reply);
    EXPECT_NEAR(limit.seconds, 10.0, 0.2);
    Exchange esc = command("HALF A TAB", {{4.0, "Esc"}}, 60);
    EXPECT_FALSE(esc.reply);
    EXPECT_NEAR(esc.seconds, 4.0, 0.1);
}

TEST(BadReplies, ASignThatNeverAnswers) {
    // If the key at 30 s started the wait again, it would end at 90 s.
    Exchange e = command("", {{30.0, "A"}}, 60);
    EXPECT_FALSE(e.reply);
    EXPECT_NEAR(e.seconds, 60.0, 0.2) << "other keys are ignored and do not lengthen the wait";
}

TEST(Exchanges, WakeSignPausesTwiceThenSendsBackspace) {
    for (std::string answer : {"\x06", "\x15", "HELLO\a\r"}) {
        LinkStation station('S');
        double sentAt = 0;
        station.line(0x2F8).onByte = [&](ScriptedLine& l, std::uint8_t b) {
            if (b == BS) sentAt = station.seconds(), l.answer(answer);
        };
        bool ok = false;
        station.run([&] { ok = wakeSign(); });
        EXPECT_EQ(station.line(0x2F8).sent(), "\x08");
        // At 18.2065 ticks a second, two pauses of 17 to 18 ticks take 1.87 to 1.98 s; the upper
        // bound adds 0.2 s to that.
        EXPECT_GE(sentAt, 2 * 17 / 18.2065);  // a countdown of 18 ticks set between two ticks
        EXPECT_LT(sentAt, 2 * 18 / 18.2065 + 0.2) << "two pauses, the receiver emptied, then BS";
        EXPECT_EQ(ok, answer != "\x15") << "NAK is a failure, anything else is not";
    }
}

TEST(Exchanges, EndLinkShowsTerminatingAndSendsGo) {
    LinkStation station('S');
    // These bytes are already waiting when the link is ended, and must change neither what is sent
    // nor what is shown.
    station.line(0x2F8).answer("stale");
    station.run([&] {
        console::setTextMode();
        endLink();
    });
    EXPECT_EQ(station.line(0x2F8).sent(), "GO\r");
    EXPECT_EQ(station.row(17).substr(20, 16), "TERMINATING LINK");
}

TEST(Exchanges, ShowSignTextStopsBeforeTheFirstFullStop) {
    LinkStation station('S', {{1.0, "Enter"}});
    ReplyReader r;
    for (char c : std::string_view("MEMORY FULL. 12 FREE\a\r"))
        r.feed(static_cast<std::uint8_t>(c));
    station.run([&] {
        console::setTextMode();
        // Row 18 gets text first, so that the check for blanks there fails if the work area is not
        // cleared.
        console::setCursor(18, 0);
        console::printText("old text");
        showSignText(r.reply());
    });
    EXPECT_EQ(station.row(17).substr(0, 31), std::string(20, ' ') + "MEMORY FULL");
    // Twenty blanks and the 11 characters of MEMORY FULL fill columns 0-30, so the full stop would
    // stand in column 31.
    EXPECT_EQ(station.row(17).substr(31, 5), "     ");
    EXPECT_EQ(station.row(18).substr(0, 8), "        ") << "the work area cleared";
}

}  // namespace
}  // namespace gm::comm
