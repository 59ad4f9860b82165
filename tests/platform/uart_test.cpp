#include <gtest/gtest.h>

#include <deque>

#include "platform/machine.h"
#include "platform/pc.h"
#include "test_support/temp_folder.h"

using namespace gm;
using namespace gm::platform;
using namespace std::chrono_literals;
using gm::test::TempFolder;

namespace {

// Offsets from the base port. While bit 7 of the line control register is set, offsets 0 and 1
// reach the low and high byte of the divisor instead.
constexpr int kData = 0, kIer = 1, kLcr = 3, kMcr = 4, kLsr = 5, kMsr = 6;

// A far end under the test's control: bytes it will deliver, bytes it got, its modem lines.
struct ScriptedLink : LinkBackend {
    std::deque<std::uint8_t> incoming;
    std::vector<std::uint8_t> sent;
    std::vector<LineSettings> configured;
    std::vector<std::pair<bool, bool>> controls;
    std::uint8_t lines = 0;
    std::optional<Nanos> due;  // when `incoming` becomes available
    Nanos now{0};
    int handle = -1;  // a host line's descriptor: its bytes come at the host's pace

    void configure(const LineSettings& s) override { configured.push_back(s); }
    void send(std::uint8_t b) override { sent.push_back(b); }
    std::optional<std::uint8_t> receive() override {
        if (incoming.empty() || (due && now < *due)) return std::nullopt;
        std::uint8_t b = incoming.front();
        incoming.pop_front();
        return b;
    }
    void setControlLines(bool dtr, bool rts) override { controls.emplace_back(dtr, rts); }
    std::uint8_t modemLines() const override { return lines; }
    int waitHandle() const override { return handle; }
    void advance(Nanos t) override { now = t; }
    std::optional<Nanos> nextEvent() const override {
        if (due && now < *due && !incoming.empty()) return due;
        return std::nullopt;
    }
};

// Keeps each event as one line of text: what happened, the byte in decimal and the time in
// nanoseconds. Events without a byte show 0, as in "dtr1 rts1 0 @0".
struct Recorder : UartObserver {
    std::vector<std::string> events;
    void onTransmit(std::uint16_t, std::uint8_t b, Nanos at) override { add("tx", b, at); }
    void onReceive(std::uint16_t, std::uint8_t b, Nanos at) override { add("rx", b, at); }
    void onOverrun(std::uint16_t, Nanos at) override { add("overrun", 0, at); }
    void onControlLines(std::uint16_t, bool dtr, bool rts, Nanos at) override {
        add(std::string("dtr") + (dtr ? "1" : "0") + " rts" + (rts ? "1" : "0"), 0, at);
    }
    void add(const std::string& what, std::uint8_t b, Nanos at) {
        events.push_back(what + " " + std::to_string(b) + " @" + std::to_string(at.count()));
    }
};

// 8N2 at 9600 baud: 11 bits a character.
constexpr Nanos kChar8N2At9600{11 * 1'000'000'000LL / 9600};

// A scripted far end attached to `uart`, which keeps it.
ScriptedLink* attachScripted(Uart& uart) {
    auto l = std::make_unique<ScriptedLink>();
    ScriptedLink* link = l.get();
    uart.attach(std::move(l));
    return link;
}

struct UartTest : testing::Test {
    VirtualClock clock;
    Uart uart{0x3F8, &clock};
    ScriptedLink* link = attachScripted(uart);

    // The station's setUpUart: MCR 03h, DLAB, divisor, LCR 07h, two reads of the data register.
    void setUp(std::uint16_t divisor) {
        uart.write(kMcr, 0x03);
        uart.write(kLcr, 0x80);
        uart.write(kIer, static_cast<std::uint8_t>(divisor >> 8));
        uart.write(kData, static_cast<std::uint8_t>(divisor & 0xFF));
        uart.write(kLcr, 0x07);
        uart.read(kData);
        uart.read(kData);
    }
    void at(Nanos t) { clock.advanceTo(t); }
};

}  // namespace

TEST_F(UartTest, DivisorLatchSetsTheLineOnceTheLatchCloses) {
    // Drops whatever was set before, so the count below covers setUp alone.
    link->configured.clear();
    // 30h is 48, and 115200 / 48 = 2400 baud.
    setUp(0x30);
    ASSERT_EQ(link->configured.size(), 1u) << "the latch's 5-bit step must not reach the line";
    EXPECT_EQ(link->configured[0], (LineSettings{2400, 8, 2, 'N'}));
    // Opens the latch again with the same line bits, so the divisor can be read back.
    uart.write(kLcr, 0x87);
    EXPECT_EQ(uart.read(kData), 0x30);
    EXPECT_EQ(uart.read(kIer), 0x00);
    uart.write(kLcr, 0x07);
    EXPECT_EQ(uart.read(kLcr), 0x07);
    EXPECT_EQ(link->configured.size(), 1u) << "an unchanged line is not set again";

    struct Case {
        std::uint16_t divisor;
        std::uint8_t lcr;
        LineSettings line;
    };
    // Divisor 7 does not divide evenly: 115200 / 7 is cut to 16457. In 1Ah the low bits 10 mean 7
    // data bits, bit 2 clear one stop bit, and bits 3 and 4 even parity; 0Bh has bit 3 without bit
    // 4, which is odd.
    for (const Case& c :
         {Case{0x0C, 0x07, {9600, 8, 2, 'N'}}, Case{0x60, 0x1A, {1200, 7, 1, 'E'}},
          Case{0x01, 0x0B, {115200, 8, 1, 'O'}}, Case{0x07, 0x03, {16457, 8, 1, 'N'}}}) {
        uart.write(kLcr, 0x80);
        uart.write(kData, static_cast<std::uint8_t>(c.divisor));
        uart.write(kIer, static_cast<std::uint8_t>(c.divisor >> 8));
        uart.write(kLcr, c.lcr);
        EXPECT_EQ(link->configured.back(), c.line) << "divisor " << c.divisor;
    }
}

TEST_F(UartTest, TransmitterStaysBusyForOneCharacterTime) {
    setUp(0x0C);
    // 20h is holding register empty and 40h transmitter empty; here both drop and return together.
    EXPECT_EQ(uart.read(kLsr), 0x60);
    at(1s);
    uart.write(kData, 0x16);
    EXPECT_EQ(link->sent, std::vector<std::uint8_t>{0x16}) << "handed over when written";
    EXPECT_EQ(uart.read(kLsr) & 0x60, 0);
    // One character is 11 / 9600 s, cut to 1,145,833 ns. The pair of checks around it pins the end
    // to the nanosecond.
    at(1s + kChar8N2At9600 - 1ns);
    EXPECT_EQ(uart.read(kLsr) & 0x60, 0);
    EXPECT_EQ(uart.nextEvent(clock.now()), 1s + kChar8N2At9600);
    at(1s + kChar8N2At9600);
    EXPECT_EQ(uart.read(kLsr) & 0x60, 0x60);
    // Written while still busy, a byte queues behind the one on the wire.
    uart.write(kData, 'A');
    uart.write(kData, 'B');
    // The first byte ended after one character time; A takes the second and B the third.
    at(1s + 3 * kChar8N2At9600 - 1ns);
    EXPECT_EQ(uart.read(kLsr) & 0x60, 0);
    at(1s + 3 * kChar8N2At9600);
    EXPECT_EQ(uart.read(kLsr) & 0x60, 0x60);
}

TEST_F(UartTest, BytesArriveOneCharacterTimeApart) {
    setUp(0x0C);
    link->incoming = {'O', 'K', '\r'};
    at(2s);
    // 60h for the idle transmitter plus 01h, data ready. The first byte is there as soon as the
    // port looks.
    EXPECT_EQ(uart.read(kLsr), 0x61);
    EXPECT_EQ(uart.read(kData), 'O');
    EXPECT_EQ(uart.read(kLsr), 0x60) << "the next byte is still on the wire";
    // The gap counts from the arrival of the O at 2 s.
    EXPECT_EQ(uart.nextEvent(clock.now()), 2s + kChar8N2At9600);
    at(2s + kChar8N2At9600 - 1ns);
    EXPECT_EQ(uart.read(kLsr), 0x60);
    at(2s + kChar8N2At9600);
    EXPECT_EQ(uart.read(kLsr), 0x61);
    EXPECT_EQ(uart.read(kData), 'K');
    at(2s + 2 * kChar8N2At9600);
    EXPECT_EQ(uart.read(kData), '\r');
    at(3s);
    EXPECT_EQ(uart.read(kLsr), 0x60);
    EXPECT_EQ(uart.nextEvent(clock.now()), std::nullopt) << "a silent line has no event";
}

TEST_F(UartTest, AnUnreadByteIsReplacedAndTheOverrunBitSetOnce) {
    setUp(0x0C);
    link->incoming = {'0', '\r', '0', '\r'};
    // Serviced once per character time with nothing read, each byte overwrites the one before:
    // three overruns in all, but only one bit to show for them.
    for (int i = 0; i < 4; ++i) {
        at(i * kChar8N2At9600);
        uart.service(clock.now());
    }
    EXPECT_EQ(uart.read(kLsr), 0x63);
    EXPECT_EQ(uart.read(kLsr), 0x61) << "reading the line status clears the overrun bit";
    EXPECT_EQ(uart.read(kData), '\r');
    EXPECT_EQ(uart.read(kLsr), 0x60);
    EXPECT_EQ(uart.read(kData), 0x00) << "an empty receive register";
}

// A host line (a device, a socket) delivers at the host's pace, which program time does not
// follow: on the virtual clock too, its next byte waits until the register is read.
TEST_F(UartTest, AHostLinesByteIsNeverReplacedOnTheVirtualClock) {
    setUp(0x0C);
    link->handle = 0;
    link->incoming = {'H', 'E', 'L'};
    for (int i = 0; i < 3; ++i) {
        at(i * kChar8N2At9600);
        uart.service(clock.now());
    }
    EXPECT_EQ(uart.read(kLsr), 0x61) << "no overrun";
    std::string got;
    for (int i = 0; i < 3; ++i) {
        at(clock.now() + kChar8N2At9600);
        got += static_cast<char>(uart.read(kData));
    }
    EXPECT_EQ(got, "HEL");
}

TEST_F(UartTest, ModemStatusDeltasAreLatchedAndClearedOnRead) {
    setUp(0x30);
    // Clears any deltas left from the setup, so the first step starts clean.
    uart.read(kMsr);
    struct Step {
        std::uint8_t lines;
        std::uint8_t msr;
    };
    using namespace ModemLines;
    // The low four bits tell which lines changed since the last read, the high four their present
    // state. In the sixth step CTS and DSR drop while DCD stays, giving 03h; in the last DCD
    // drops, giving 08h with no line up.
    const Step steps[] = {
        {kCts | kDsr, kCts | kDsr | 0x03},                // DCTS, DDSR
        {kCts | kDsr, kCts | kDsr},                       // read again: deltas gone
        {kCts | kDsr | kRing, kCts | kDsr | kRing},       // a rising ring is no delta
        {kCts | kDsr, kCts | kDsr | 0x04},                // its trailing edge is (TERI)
        {kCts | kDsr | kDcd, kCts | kDsr | kDcd | 0x08},  // DDCD
        {kDcd, kDcd | 0x03},
        {0, 0x08},
    };
    int i = 0;
    for (const Step& s : steps) {
        link->lines = s.lines;
        EXPECT_EQ(uart.read(kMsr), s.msr) << "step " << i;
        ++i;
    }
    // A change seen by the idle step between reads is still reported.
    link->lines = kCts;
    // Servicing samples the lines as well. A delta is set on a change and not toggled, so the fall
    // of CTS does not cancel its rise.
    uart.service(clock.now());
    link->lines = 0;
    uart.service(clock.now());
    EXPECT_EQ(uart.read(kMsr), 0x01) << "CTS came and went between reads: its delta stays";
}

TEST_F(UartTest, LoopbackFeedsOutputsBackAndKeepsTheLineOut) {
    setUp(0x0C);
    // Bit 4 turns on loopback and the low four bits raise all outputs. The link's own lines are 0,
    // so the F in the high nibble can only come from those outputs.
    uart.write(kMcr, 0x1F);
    EXPECT_EQ(uart.read(kMsr) & 0xF0, 0xF0);
    link->sent.clear();
    uart.write(kData, 0x42);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_EQ(uart.read(kLsr) & 0x01, 0x01);
    EXPECT_EQ(uart.read(kData), 0x42);
}

TEST_F(UartTest, ObserverSeesBothDirectionsControlLinesAndOverrun) {
    Recorder rec;
    uart.setObserver(&rec);
    // Comes after the observer is set, so that raising DTR and RTS is recorded too.
    setUp(0x0C);
    uart.write(kData, 0x16);
    link->incoming = {0x16, 0x16};
    uart.service(clock.now());
    at(kChar8N2At9600);
    uart.service(clock.now());
    std::string c = std::to_string(kChar8N2At9600.count());
    // The second byte finds the first unread, so the overrun is reported before the byte that
    // caused it. 22 is 16h in decimal.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"dtr1 rts1 0 @0", "tx 22 @0", "rx 22 @0",
                                                    "overrun 0 @" + c, "rx 22 @" + c}));
}

namespace {

// The real clock as the station meets it: the host wakes it when it likes. Here the test says
// when.
struct HostClock final : Clock {
    Nanos at{0};
    Nanos now() const override { return at; }
    bool isVirtual() const override { return false; }
    void advanceTo(Nanos) override {}
};

struct UartOnTheRealClock : testing::Test {
    HostClock clock;
    Uart uart{0x3F8, &clock};
    ScriptedLink* link = attachScripted(uart);
    void SetUp() override {
        uart.write(kLcr, 0x80);
        uart.write(kData, 0x0C);
        uart.write(kIer, 0x00);
        uart.write(kLcr, 0x07);
    }
    void at(Nanos t) { clock.at = t; }
};

}  // namespace

// The host wakes the station a little after the character time it waited for; a line that lost
// that much on every byte would run at half its rate at 9600 baud.
TEST_F(UartOnTheRealClock, AHostLateByLessThanACharacterTimeDoesNotSlowTheLine) {
    struct Case {
        const char* what;
        Nanos late;      // after THRE came back
        Nanos busyFrom;  // where the next byte's character time starts
    };
    const Nanos t0 = 1s;
    const Case cases[] = {
        {"on time", 0ns, t0 + kChar8N2At9600},
        {"late by 0.9 ms", 900us, t0 + kChar8N2At9600},
        {"late by a character time", kChar8N2At9600, t0 + kChar8N2At9600},
        {"late by two character times: the line paused", 2 * kChar8N2At9600,
         t0 + 3 * kChar8N2At9600},
        {"late by a second", 1s, t0 + kChar8N2At9600 + 1s},
    };
    Nanos start = t0;
    for (const Case& c : cases) {
        at(start);
        ASSERT_EQ(uart.read(kLsr) & 0x60, 0x60) << c.what;
        uart.write(kData, 'A');
        at(start + kChar8N2At9600 + c.late);
        uart.write(kData, 'B');
        Nanos expectedFree = (c.busyFrom - t0) + start + kChar8N2At9600;
        at(expectedFree - 1ns);
        EXPECT_EQ(uart.read(kLsr) & 0x60, 0) << c.what;
        at(expectedFree);
        EXPECT_EQ(uart.read(kLsr) & 0x60, 0x60) << c.what;
        start = expectedFree + 10s;
    }
}

TEST_F(UartOnTheRealClock, AReplyTakenLateStillComesAtTheLinesRate) {
    link->incoming = {'O', 'K', '\r', '\n', '!'};
    at(2s);
    EXPECT_EQ(uart.read(kData), 'O');
    at(2s + kChar8N2At9600 + 300us);  // the host woke 0.3 ms late
    EXPECT_EQ(uart.read(kData), 'K');
    at(2s + 2 * kChar8N2At9600 - 1ns);
    EXPECT_EQ(uart.read(kLsr) & 0x01, 0) << "one character time after the last was due, not taken";
    at(2s + 2 * kChar8N2At9600);
    EXPECT_EQ(uart.read(kData), '\r');
    // Woken almost a character time late, the station still has half of one to read the byte
    // before the next lands on it.
    const Nanos late = 2s + 3 * kChar8N2At9600 + kChar8N2At9600 * 9 / 10;
    at(late);
    EXPECT_EQ(uart.read(kLsr), 0x61);
    at(late + kChar8N2At9600 / 2 - 1ns);
    EXPECT_EQ(uart.read(kLsr), 0x61) << "taken too soon: an overrun the line cannot make";
    EXPECT_EQ(uart.read(kData), '\n');
    at(late + 5 * kChar8N2At9600);  // a pause of more than two character times: from now
    EXPECT_EQ(uart.read(kData), '!');
}

// A loaded host may let the station run again milliseconds late: the byte in the register is
// still read, and the ones behind it wait in the host's buffer instead of landing on it.
TEST_F(UartOnTheRealClock, AByteUnreadWhileTheHostWasLateIsNeverLost) {
    link->incoming = {'A', 'B', 'C'};
    at(1s);
    EXPECT_EQ(uart.read(kLsr), 0x61);
    at(1s + 20ms);
    uart.service(clock.now());
    EXPECT_EQ(uart.nextEvent(clock.now()), std::nullopt) << "nothing to wake for: a byte is held";
    EXPECT_EQ(uart.read(kLsr), 0x61) << "no overrun";
    EXPECT_EQ(uart.read(kData), 'A');
    at(1s + 21ms);
    EXPECT_EQ(uart.read(kData), 'B');
    at(1s + 21ms + kChar8N2At9600);
    EXPECT_EQ(uart.read(kData), 'C');
}

TEST(UartWithoutCard, EveryRegisterReadsFFh) {
    VirtualClock clock;
    Uart uart(0x3E8, &clock);
    uart.attach(std::make_unique<NoUart>());
    // Had this write been kept, register 3 would read back 07h.
    uart.write(kLcr, 0x07);
    for (int reg = 0; reg < 8; ++reg) EXPECT_EQ(uart.read(reg), 0xFF) << "register " << reg;
}

// --- On the machine: waiting on the line is idling
// ------------------------------------------------

namespace {

struct MachineLineTest : testing::Test {
    TempFolder dir;
    std::unique_ptr<Machine> m;
    ScriptedLink* link = nullptr;
    void SetUp() override {
        MachineSetup s;
        s.clock = std::make_unique<VirtualClock>();
        s.startDirectory = dir.path();
        m = std::make_unique<Machine>(std::move(s));
        link = attachScripted(*m->uart(0x2F8));
        pc::out(0x2FC, 0x03);
        pc::out(0x2FB, 0x80);
        pc::out(0x2F8, 0x0C);
        pc::out(0x2F9, 0x00);
        pc::out(0x2FB, 0x07);
    }
};

}  // namespace

TEST_F(MachineLineTest, PollingASilentLineIdlesToTheNextTick) {
    pc::in(0x2FD);
    // Taken after the first poll, which had no earlier status to compare with; only a repeat
    // counts as waiting.
    Nanos before = m->clock().now();
    pc::in(0x2FD);  // the same status again: fruitless
    pc::in(0x2FD);
    EXPECT_GT(m->clock().now(), before);
    EXPECT_LE(m->clock().now(), tickTime(2));
}

TEST_F(MachineLineTest, AReplyDueLaterIsWaitedForByPollingAlone) {
    link->incoming = {0x16};
    link->due = 5s;
    std::uint8_t lsr = 0;
    int polls = 0;
    while (!((lsr = pc::in(0x2FD)) & 0x01) && polls < 1000) ++polls;
    // Exactly 5 s: the last idle step ends at the byte and not at the tick after it.
    EXPECT_EQ(m->clock().now(), 5s);
    // At the PC's rate of about 18.2 ticks a second, five seconds are some 91 ticks, well under
    // the limit.
    EXPECT_LT(polls, 200) << "each poll idles to the next tick or the byte";
    EXPECT_EQ(pc::in(0x2F8), 0x16);
}

TEST_F(MachineLineTest, AnswersNobodyReadsDuringAPauseLeaveOnlyTheLastByte) {
    // ATZ's answer arrives while the station waits a second on the timer and the keyboard.
    for (char c : std::string("\r\nOK\r\n")) link->incoming.push_back(static_cast<std::uint8_t>(c));
    // Six characters at 9600 baud take about 7 ms, so the whole answer arrives early in this
    // second.
    Nanos end = m->clock().now() + 1s;
    while (m->clock().now() < end) bios::peekKey();
    // 63h is the idle transmitter, the overrun bit and one byte ready, the final line feed.
    EXPECT_EQ(pc::in(0x2FD), 0x63);
    EXPECT_EQ(pc::in(0x2F8), '\n');
    EXPECT_EQ(pc::in(0x2FD), 0x60);
}
