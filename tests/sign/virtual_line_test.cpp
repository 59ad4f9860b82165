// The virtual line as a whole: which sign a port or a number reaches, and the station's own
// dialling texts.

#include "sign/virtual_line.h"

#include <gtest/gtest.h>

#include <random>

#include "../platform/temp_folder.h"
#include "line_harness.h"
#include "sign/virtual_sign.h"

namespace gm::sign::test {
namespace {

// The folder is declared before the network because the network's initialiser reads dir.path(),
// and members are built in declaration order. Destruction runs the other way, so the network is
// gone before its folder is.
struct Net {
    TempFolder dir;
    VirtualSignNetwork network{[this] {
        VirtualLineSettings s;
        s.signsFolder = dir.path();
        return s;
    }()};
};

// Which sign answered: its second status line names it.
std::string signName(Wire& w) {
    // Whatever is still unread on the wire would end up in front of the status text and shift the
    // fixed offset below, so callers take earlier answers first.
    w.send("TI\r");
    w.wait(kSecond);
    std::string ti = w.take();
    std::size_t colon = ti.find(':');
    // The name lies between index 5 and the first colon. Without a colon the whole reply is
    // returned in readable form, so a failed comparison prints what the line really sent.
    return colon == std::string::npos ? shown(ti) : ti.substr(5, colon - 5);
}

TEST(VirtualLine, SynFirstIsADirectCableToTheSignOfThePort) {
    Net net;
    for (int port : {1, 2}) {
        Wire w(net.network, port, 9600);
        EXPECT_FALSE(w.dcd());
        // Until this byte the port has no carrier. The SYN alone, with no dialling, brings its
        // echo and raises DCD.
        w.send("\x16");
        w.wait(kSecond);
        EXPECT_EQ(w.take(), "\x16");
        EXPECT_TRUE(w.dcd());
        EXPECT_EQ(signName(w), "DIRECT " + std::to_string(port));
    }
}

// The dial lines the station sends for the directory entries of its edge cases reach the sign
// of the digits dialled.
TEST(VirtualLine, DialledDigitsChooseTheSign) {
    struct Case {
        const char* sent;
        const char* sign;
    };
    const Case cases[] = {
        {"ATV0X0E0DT5551234\r", "5551234"},                    // "555-1234" with its dash left out
        {"ATV0X0E0DP1234567890123456\r", "1234567890123456"},  // 16 characters, dialled whole
        {"ATV0X0E0DT555\r", "555"},              // "555 1234": the blank ended the number
        {"ATV0X0E0DT(555) 12-34\r", "5551234"},  // a real modem skips these itself
        {"ATV0X0E0DT9,5551234\r", "95551234"},
    };
    // One network serves all the cases, but each gets a new Wire, so no call or modem setting
    // carries over from the number before.
    Net net;
    for (const Case& c : cases) {
        Wire w(net.network);
        w.send("ATZ\r");
        w.wait(kSecond);
        w.send("ATV0X0E0S0=0\r");
        w.wait(kSecond);
        // Drops the answers to the reset and the init line, so that the comparison after dialling
        // sees only the dial's own result codes.
        w.take();
        w.send(c.sent);
        // Waiting leaves the bytes on the wire, which is why the take() below still finds both
        // codes: 2 for the ring, then 1 for the connection. Without a connection the remaining
        // steps mean nothing, hence the ASSERT.
        ASSERT_TRUE(w.waitFor("1\r")) << c.sent << ": " << shown(w.pending());
        EXPECT_EQ(shown(w.take()), "2<CR>1<CR>") << c.sent;
        w.send("\x08");
        w.wait(kSecond);
        EXPECT_EQ(w.take(), "\x06");
        EXPECT_EQ(signName(w), c.sign) << c.sent;
    }
}

TEST(VirtualLine, AModemLineTurnsDirectWhenTheStationChangesToACable) {
    Net net;
    Wire w(net.network, 2, 2400);
    w.send("ATZ\r");
    w.wait(kSecond);
    w.take();
    // Same Wire, no hang-up or reset in between: the SYN by itself must move the line from modem
    // to cable, and port 2 then decides which sign answers.
    w.send("\x16");
    w.wait(kSecond);
    EXPECT_EQ(w.take(), "\x16");
    EXPECT_EQ(signName(w), "DIRECT 2");
}

TEST(VirtualLine, ACableTurnsModemWhenTheStationChangesToAModem) {
    Net net;
    Wire w(net.network, 1, 9600);
    w.send("\x16");
    w.send("AI\r");
    w.wait(kSecond);
    // The echoed SYN followed by the first letter of the sign's answer shows that the line really
    // was direct before the AT command arrives.
    EXPECT_EQ(w.take().substr(0, 2), "\x16O");
    // The command is echoed although it turns echo off, since echo was still on while it came in.
    // The worded OK shows that the modem starts with its own defaults, not with the numeric codes
    // of the station's init line.
    w.send("ATE0\r");
    w.wait(kSecond);
    EXPECT_EQ(shown(w.take()), "ATE0<CR><CR><LF>OK<CR><LF>");
}

TEST(VirtualLine, GarbageAndCutFramesNeitherCrashNorHang) {
    Net net;
    // A fixed seed repeats the same junk on each run, so a failing round can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        Wire w(net.network, 1 + round % 2, 9600);
        std::string junk;
        for (int i = 0; i < 3000; ++i) junk += static_cast<char>(rng());
        // Rounds 0, 3, 6 and so on start as a direct cable, rounds 1, 4, 7 with a dialled call,
        // and the others with raw junk. The port alternates separately, so both ports meet all
        // three beginnings.
        if (round % 3 == 0) junk = "\x16" + junk;
        if (round % 3 == 1) junk = "ATDT555\r" + junk;
        w.send(junk);
        w.wait(120 * kSecond);
        // No event at all passes, and so does one due exactly now.
        EXPECT_FALSE(w.line().nextEvent() && *w.line().nextEvent() < w.now())
            << "a wake-up in the past";
    }
}

}  // namespace
}  // namespace gm::sign::test

namespace gm::sign::test {
namespace {

TEST(VirtualLine, SettingsComeFromTheHostSettings) {
    platform::HostSettings host;
    host.virtualLine.busyNumbers = {"555-0100"};
    host.virtualLine.rings = 3;
    host.virtualLine.nakEveryNthBlock = 4;
    host.virtualLine.slowReplyMs = 20;
    host.virtualLine.clockErrorSeconds = 90;
    host.virtualLine.clockErrors = {{3, -45}};
    VirtualLineSettings s = virtualLineSettings(host, "/srv/station");
    EXPECT_EQ(s.clockErrorSeconds, 90);
    EXPECT_EQ(s.clockErrors, (std::map<int, std::int64_t>{{3, -45}}));
    EXPECT_EQ(s.signsFolder, std::filesystem::path("/srv/station/signs"));
    EXPECT_EQ(s.busyNumbers, host.virtualLine.busyNumbers);
    EXPECT_EQ(s.rings, 3);
    EXPECT_EQ(s.nakEveryNthBlock, 4);
    EXPECT_EQ(s.slowReplyMs, 20);
    // A folder named in the host settings is used as it stands. While it was unset, the signs lay
    // in "signs" below the station's folder.
    host.virtualSigns = "/var/lib/signs";
    EXPECT_EQ(virtualLineSettings(host, "/srv/station").signsFolder,
              std::filesystem::path("/var/lib/signs"));
}

TEST(VirtualLine, SignsKnowTheirNumbersForTheirClockErrors) {
    TempFolder folder;
    VirtualLineSettings settings;
    settings.signsFolder = folder.path();
    settings.clockErrorSeconds = 10;
    settings.clockErrors = {{2, 20}, {7, 70}};
    // The callback receives the bare digits, so "555-0107" arrives as "5550107" and gives 7. It
    // returns 0 for other names, so the 2 of direct(2) can only come from the port.
    settings.signNumberOfName = [](const std::string& name) { return name == "5550107" ? 7 : 0; };
    VirtualSignNetwork network(settings);
    EXPECT_EQ(network.signNumber(network.direct(2)), 2);
    EXPECT_EQ(network.clockError(network.direct(2)), 20);
    EXPECT_EQ(network.signNumber(network.dialled("555-0107")), 7);
    EXPECT_EQ(network.clockError(network.dialled("555-0107")), 70);
    EXPECT_EQ(network.signNumber(network.dialled("555-0199")), 0);
    // Number 0 has no entry of its own in clockErrors, so the general error of 10 applies; signs 2
    // and 7 use their entries instead.
    EXPECT_EQ(network.clockError(network.dialled("555-0199")), 10);
    // Brackets and the blank drop out, while the star becomes S and the hash H.
    EXPECT_EQ(dialledSignName("(555) 01*7#"), "55501S7H");
}

}  // namespace
}  // namespace gm::sign::test
