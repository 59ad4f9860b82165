// The modem model, one case per behaviour of a real Hayes modem the station may meet.

#include <gtest/gtest.h>

#include <functional>

#include "../platform/temp_folder.h"
#include "line_harness.h"
#include "sign/hayes_modem.h"

namespace gm::sign::test {
namespace {

// Drives a virtual sign network from the station's end and compares the bytes that come back with
// an expected string. A case's run function works a Wire: it sends bytes, drops DTR and lets time
// pass, and whatever it takes off the Wire itself is left out of the comparison. The table loop
// gives each case its own folder, network and Wire, so registers and calls do not carry over. Two
// further tests check what a byte string cannot show: the carrier detect signal and the moment
// each result arrives.
const std::string kOk = "\r\nOK\r\n";

struct Case {
    const char* name;
    std::function<void(Wire&)> run;  // what the station does
    // Includes the echo of the typed line while echo is on. E0 acts from the next line, so ATE0V0
    // comes back in full before its digit and CR.
    std::string expected;            // everything the modem sends back
    VirtualLineSettings settings = {};
};

// Puts the modem into the station's state and connects a call to 5551234 (results not kept).
void connect(Wire& w) {
    // X0 matters to the wait below: it reports a 2400 connection as code 1, while the factory set
    // X4 gives 10, and "10\r" does not contain "1\r".
    w.send("ATV0X0E0\r");
    w.send("ATDT5551234\r");
    // A failed ASSERT returns from this helper alone; the calling case carries on with its next
    // step.
    ASSERT_TRUE(w.waitFor("1\r"));
    w.take();
}

VirtualLineSettings busy() {
    VirtualLineSettings s;
    // Written with a dash although the cases dial 5551234, so they pass only if the two spellings
    // count as the same number.
    s.busyNumbers = {"555-1234"};
    return s;
}
VirtualLineSettings noTone() {
    VirtualLineSettings s;
    s.noDialtone = true;
    return s;
}
VirtualLineSettings unanswered() {
    VirtualLineSettings s;
    s.unansweredNumbers = {"5551234"};
    return s;
}
// The sign answers after the nth ring: 2 gives RING, RING, CONNECT, while the default settings
// give a single RING.
VirtualLineSettings rings(int n) {
    VirtualLineSettings s;
    s.rings = n;
    return s;
}

// The waits rest on the factory registers. S7 is 50 seconds, so 60 seconds outlasts a call that
// fails; S12 is 50 steps of 20 ms, a guard time of one second, so 1100 ms is enough silence and
// 500 ms is not.
const Case kCases[] = {
    {"AT answers OK with echo, verbose by default", [](Wire& w) { w.send("AT\r"); }, "AT\r" + kOk},
    {"at in any case", [](Wire& w) { w.send("at\raT\r"); }, "at\r" + kOk + "aT\r" + kOk},
    {"bytes before AT are ignored", [](Wire& w) { w.send("xyzAT\r"); }, "xyzAT\r" + kOk},
    {"CR ends the line only after AT", [](Wire& w) { w.send("\r\rA\rAT\r"); }, "\r\rA\rAT\r" + kOk},
    {"BS takes back the last character", [](Wire& w) { w.send("ATE9\b0\rAT\r"); },
     "ATE9\b0\r" + kOk + kOk},
    {"E0 stops the echo from the next line", [](Wire& w) { w.send("ATE0\rAT\r"); },
     "ATE0\r" + kOk + kOk},
    {"V0 answers the digit and CR", [](Wire& w) { w.send("ATE0V0\rAT\r"); }, "ATE0V0\r0\r0\r"},
    {"Q1 answers nothing", [](Wire& w) { w.send("ATE0Q1\rAT\r"); }, "ATE0Q1\r"},
    {"blanks between commands are allowed", [](Wire& w) { w.send("ATE0 V0 X0\r"); },
     "ATE0 V0 X0\r0\r"},
    {"unknown command: ERROR", [](Wire& w) { w.send("ATY\r"); }, "ATY\r\r\nERROR\r\n"},
    {"an error stops the line, what came before holds", [](Wire& w) { w.send("ATV0YE0\rAT\r"); },
     "ATV0YE0\r4\rAT\r0\r"},
    {"option out of range: ERROR", [](Wire& w) { w.send("ATE0X5\r"); }, "ATE0X5\r\r\nERROR\r\n"},
    {"Sn=v sets, Sn? reads three digits", [](Wire& w) { w.send("ATE0S7=45S7?\r"); },
     "ATE0S7=45S7?\r\r\n045\r\n" + kOk},
    {"Sn? in numeric mode", [](Wire& w) { w.send("ATE0V0S12?\r"); }, "ATE0V0S12?\r050\r\n0\r"},
    {"register or value out of range: ERROR", [](Wire& w) { w.send("ATE0S99=1\rATS7=256\r"); },
     "ATE0S99=1\r\r\nERROR\r\n\r\nERROR\r\n"},
    {"Z restores the factory settings", [](Wire& w) { w.send("ATE0V0\rATZ\rAT\r"); },
     "ATE0V0\r0\r" + kOk + "AT\r" + kOk},
    {"&F restores them too", [](Wire& w) { w.send("ATE0V0\rAT&F\r"); }, "ATE0V0\r0\r" + kOk},
    {"A/ repeats the last line at once", [](Wire& w) { w.send("ATE0S7?\rA/"); },
     "ATE0S7?\r\r\n050\r\n" + kOk + "\r\n050\r\n" + kOk},
    {"a line past the modem's buffer: ERROR, the next works",
     [](Wire& w) {
         // Echo goes off first, or the ten thousand characters of the next line would come back
         // too and have to stand in the expected text.
         w.send("ATE0\r");
         w.send("AT" + std::string(10'000, 'V') + "\rAT\r");
     },
     "ATE0\r" + kOk + "\r\nERROR\r\n" + kOk},
    {"X0 at 2400: CONNECT is code 1",
     [](Wire& w) {
         w.send("ATE0V0X0D5551234\r");
         w.waitFor("1\r");
     },
     "ATE0V0X0D5551234\r2\r1\r"},
    {"X1 at 2400: CONNECT 2400",
     [](Wire& w) {
         w.send("ATE0X1D5551234\r");
         w.waitFor("2400\r\n");
     },
     "ATE0X1D5551234\r\r\nRING\r\n\r\nCONNECT 2400\r\n"},
    {"two rings, then CONNECT",
     [](Wire& w) {
         w.send("ATV0X0E0DT5551234\r");
         w.waitFor("1\r");
     },
     "ATV0X0E0DT5551234\r2\r2\r1\r", rings(2)},
    {"X0 busy: NO CARRIER",
     [](Wire& w) {
         w.send("ATV0X0E0DT5551234\r");
         // X0 reports a busy line as 3, the same code as a lost carrier; X3 and X4 below give 7
         // for the same line. Waiting past S7 also shows that no second result follows.
         w.wait(60 * kSecond);
     },
     "ATV0X0E0DT5551234\r3\r", busy()},
    {"X4 busy: BUSY",
     [](Wire& w) {
         w.send("ATV0X4E0DT5551234\r");
         w.wait(60 * kSecond);
     },
     "ATV0X4E0DT5551234\r7\r", busy()},
    {"X3 busy: BUSY",
     [](Wire& w) {
         w.send("ATV0X3E0DT5551234\r");
         w.wait(60 * kSecond);
     },
     "ATV0X3E0DT5551234\r7\r", busy()},
    {"X0 no dial tone: dials blind, NO CARRIER",
     [](Wire& w) {
         w.send("ATV0X0E0DT5551234\r");
         w.wait(60 * kSecond);
     },
     "ATV0X0E0DT5551234\r3\r", noTone()},
    {"X4 no dial tone: NO DIALTONE",
     [](Wire& w) {
         // Of the three sets tried without a dial tone, X4 is the one that listens for it and
         // gives up with 6. X0 and X3 dial regardless and end with 3.
         w.send("ATV0X4E0DT5551234\r");
         w.wait(60 * kSecond);
     },
     "ATV0X4E0DT5551234\r6\r", noTone()},
    {"X3 no dial tone: blind, NO CARRIER",
     [](Wire& w) {
         w.send("ATV0X3E0DT5551234\r");
         w.wait(60 * kSecond);
     },
     "ATV0X3E0DT5551234\r3\r", noTone()},
    {"unanswered: RING until S7, then NO CARRIER",
     [](Wire& w) {
         w.send("ATV0X0E0DT5551234\r");
         // Rings start 2 seconds after the last digit and then every 6: at 2, 8, 14, 20, 26, 32,
         // 38 and 44 seconds. That makes eight; a ninth would start at 50, when S7 has run out.
         w.wait(70 * kSecond);
     },
     "ATV0X0E0DT5551234\r2\r2\r2\r2\r2\r2\r2\r2\r3\r", unanswered()},
    {"a sign slower than S7 is never reached",
     [](Wire& w) {
         // The rings at 2 and 8 seconds fit within the 10 of S7. The third, which the sign needs
         // before it answers, would start at 14.
         w.send("ATV0X0E0S7=10DT5551234\r");
         w.wait(70 * kSecond);
     },
     "ATV0X0E0S7=10DT5551234\r2\r2\r3\r", rings(3)},
    {"any byte while dialling abandons the call",
     [](Wire& w) {
         w.send("ATV0X0E0DT5551234\r");
         // Three seconds is still inside dialling: 2 seconds off hook plus seven digits at 190 ms
         // make 3.33. The byte therefore arrives before the first ring, and no RING is expected.
         w.wait(3 * kSecond);
         w.send("x");
         w.wait(60 * kSecond);
     },
     "ATV0X0E0DT5551234\r3\r"},
    {"ATA with nobody calling: NO CARRIER after S7",
     [](Wire& w) {
         w.send("ATE0V0A\r");
         w.wait(60 * kSecond);
     },
     "ATE0V0A\r3\r"},
    {"+++ with a guard time each side: command state, OK",
     [](Wire& w) {
         connect(w);
         w.wait(1100 * kMs);
         w.send("+++");
         // The OK comes after this second silence, not after the third plus. The call itself stays
         // up, which the ATO case relies on.
         w.wait(1100 * kMs);
     },
     "0\r"},
    {"ATO goes back to the call",
     [](Wire& w) {
         connect(w);
         w.wait(1100 * kMs);
         w.send("+++");
         w.wait(1100 * kMs);
         w.send("ATO\r");
     },
     "0\r1\r"},
    {"a+++ is data",
     [](Wire& w) {
         connect(w);
         w.wait(1100 * kMs);
         w.send("a+++");
         w.wait(2 * kSecond);
     },
     ""},
    {"+++ without silence before is data",
     [](Wire& w) {
         connect(w);
         w.wait(1100 * kMs);
         // This byte breaks the silence just before the pluses. The sign sends it back, which
         // shows that the call still carries data.
         w.send("\x16");
         w.send("+++");
         w.wait(2 * kSecond);
     },
     "\x16"},
    {"a slow + + + is data",
     [](Wire& w) {
         connect(w);
         // There is silence before and after, but the pluses are themselves more than a guard time
         // apart, so they do not form one escape.
         for (int i = 0; i < 3; ++i) {
             w.wait(1100 * kMs);
             w.send("+");
         }
         w.wait(2 * kSecond);
     },
     ""},
    {"a byte within the guard time after +++ keeps the call in data",
     [](Wire& w) {
         connect(w);
         w.wait(1100 * kMs);
         w.send("+++");
         w.wait(500 * kMs);
         w.send("\x16");
         w.wait(2 * kSecond);
     },
     "\x16"},
    {"ATH in command state hangs up: OK",
     [](Wire& w) {
         connect(w);
         w.wait(1100 * kMs);
         w.send("+++");
         w.wait(1100 * kMs);
         w.send("ATH\r");
     },
     "0\r0\r"},
    {"a DTR drop hangs up: NO CARRIER",
     [](Wire& w) {
         connect(w);
         w.dtr(false);
         w.wait(1 * kSecond);
         w.dtr(true);
         // The 0 to this line shows the modem is back in command state; during a call the bytes
         // would have gone to the sign.
         w.send("AT\r");
     },
     "3\r0\r"},
    {"a DTR glitch shorter than S25 is no drop",
     [](Wire& w) {
         connect(w);
         w.dtr(false);
         // Together with the 100 ms in CarrierDetectFollowsTheCall, this brackets the S25 time: 20
         // ms must be ignored and 100 ms must hang up.
         w.wait(20 * kMs);
         w.dtr(true);
         w.wait(1 * kSecond);
         w.send("\x16");
     },
     "\x16"},
    {"&D0 ignores DTR",
     [](Wire& w) {
         // Set before the call; the line that connect() sends does not touch &D, so the setting
         // holds.
         w.send("AT&D0\r");
         w.take();
         connect(w);
         w.dtr(false);
         w.wait(1 * kSecond);
         w.dtr(true);
         w.send("\x16");
     },
     "\x16"},
    {"the far end hanging up: NO CARRIER",
     [](Wire& w) {
         connect(w);
         // Both bytes are echoed before the carrier goes. The expected text is split ahead of its
         // 3 because \x163 would be read as one hex escape.
         w.send("\x16\x16");
     },
     "\x16\x16"
     "3\r",
     [] {
         VirtualLineSettings s;
         s.dropAfterBytes = 2;
         return s;
     }()},
    {"D while a call is up: ERROR",
     [](Wire& w) {
         connect(w);
         w.wait(1100 * kMs);
         w.send("+++");
         w.wait(1100 * kMs);
         w.send("ATD5551234\r");
     },
     "0\r4\r"},
};

TEST(HayesModem, BehavesAsARealModem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // A copy, as the table is const and each run needs its own folder.
        VirtualLineSettings settings = c.settings;
        settings.signsFolder = dir.path();
        VirtualSignNetwork network(settings);
        Wire w(network);
        c.run(w);
        // Lets the last result arrive, and gives an unwanted extra one the time to show up.
        w.wait(kSecond);
        EXPECT_EQ(shown(w.take()), shown(c.expected)) << c.name;
    }
}

TEST(HayesModem, CarrierDetectFollowsTheCall) {
    TempFolder dir;
    VirtualLineSettings settings;
    settings.signsFolder = dir.path();
    VirtualSignNetwork network(settings);
    Wire w(network);
    EXPECT_FALSE(w.dcd());
    w.send("ATV0X0E0DT5551234\r");
    w.wait(5 * kSecond);
    EXPECT_FALSE(w.dcd()) << "while it rings";
    ASSERT_TRUE(w.waitFor("1\r"));
    EXPECT_TRUE(w.dcd());
    w.dtr(false);
    // Longer than the S25 time, so this counts as a real drop and the carrier goes with the call.
    w.wait(100 * kMs);
    EXPECT_FALSE(w.dcd());
}

// The call's times: dial tone, the digits at S11, the rings 6 s apart, 3 s of handshake.
TEST(HayesModem, ResultsComeAtTheirTimes) {
    TempFolder dir;
    VirtualLineSettings settings;
    settings.signsFolder = dir.path();
    settings.rings = 2;
    VirtualSignNetwork network(settings);
    Wire w(network);
    w.send("ATV0X0E0DT5551234\r");
    // The line runs when its CR is in; X0 dials blind, S6 seconds after going off hook. Each
    // result is in the UART one character time after the modem sends it.
    const Nanos charTime{11'000'000'000LL / 2400};
    // Seven digits at 190 ms take 1.33 seconds, so dialling ends 3.33 seconds after the CR.
    Nanos dialled = w.now() + 2 * kSecond + 7 * 190 * kMs;
    // Long enough for the last echoed byte and far short of the first result. Taking the echo also
    // empties received(), so the indexes below count from the first RING.
    w.wait(10 * kMs);
    w.take();  // the echo: E0 acts from the next line
    ASSERT_TRUE(w.waitFor("1\r"));
    const auto& r = w.received();
    // Two RINGs and a CONNECT, each a digit and a CR; the digits are at 0, 2 and 4.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].at, dialled + 2 * kSecond + charTime);
    EXPECT_EQ(r[2].at, dialled + 8 * kSecond + charTime);
    EXPECT_EQ(r[4].at,
              dialled + 13 * kSecond + charTime);  // second ring ends at 10 s, the carriers take 3
    // A comma adds S8 seconds, pulse dialling a tenth of a second a pulse.
    EXPECT_EQ(readDialString("T555,1", ModemRegisters::factory()).length,
              2 * kSecond + 4 * 190 * kMs);
    // A 2 is two pulses and a 0 is ten: 12 at 100 ms plus 750 ms for each of the two digits make
    // 2.7 seconds. The S6 wait before dialling is not part of this length.
    EXPECT_EQ(readDialString("P20", ModemRegisters::factory()).length,
              12 * 100 * kMs + 2 * 750 * kMs);
}

}  // namespace
}  // namespace gm::sign::test
