// The station's link and protocol steps against a virtual sign: over the built-in virtual line,
// then over a socat pty pair, then over TCP, with the same bytes each way every time; and a modem
// call over the virtual line.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "comm/link.h"
#include "comm/protocol.h"
#include "config/config_record.h"
#include "console/console.h"
#include "host/link_backends.h"
#include "link_fixture.h"
#include "link_peers.h"
#include "sign/virtual_line.h"
#include "trace/trace_writer.h"

namespace gm::comm {
namespace {

namespace fs = std::filesystem;
using platform::LinkBackend;
using platform::Nanos;

// 2026-12-29 09:30 as naive station seconds, for the signs' clocks.
constexpr std::int64_t kStationNow = 1798536600;

// A folder of its own for one test's ptys or signs. mkdtemp writes the final name into the
// pattern's buffer, and the destructor passes an error_code so that a failed removal does not
// throw.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "gm-conversation-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The bytes each way on one port.
struct Recorder final : platform::UartObserver {
    // Filled in the order the machine reports the bytes, and kept to base 0x2F8, the port the
    // tests attach their line to; traffic on another port would spoil the comparison between
    // transports.
    std::string tx, rx;
    void onTransmit(std::uint16_t base, std::uint8_t b, Nanos) override {
        if (base == 0x2F8) tx.push_back(static_cast<char>(b));
    }
    void onReceive(std::uint16_t base, std::uint8_t b, Nanos) override {
        if (base == 0x2F8) rx.push_back(static_cast<char>(b));
    }
};

// The station's line is a real transport (a pty, a TCP connection); its far end is pumped into a
// virtual sign's line as the machine idles. The machine's virtual clock moves a millisecond a
// step, with a little host time for the real peers to pass the bytes on.
class Bridge final : public LinkBackend {
  public:
    using Pump = std::function<void(LinkBackend& sign, Nanos now)>;
    // Takes over both lines. The pump is called with the sign's line on each advance and has to
    // carry the bytes both ways between it and the transport's far end, which the bridge itself
    // does not know.
    Bridge(std::unique_ptr<LinkBackend> station, std::unique_ptr<LinkBackend> sign, Pump pump)
        : station_(std::move(station)), sign_(std::move(sign)), pump_(std::move(pump)) {}

    // Settings, bytes and control lines go to the station's transport alone; the sign's line gets
    // just the time and what the pump sends it.
    void configure(const platform::LineSettings& s) override { station_->configure(s); }
    void send(std::uint8_t b) override { station_->send(b); }
    std::optional<std::uint8_t> receive() override { return station_->receive(); }
    void setControlLines(bool dtr, bool rts) override { station_->setControlLines(dtr, rts); }
    std::uint8_t modemLines() const override { return station_->modemLines(); }
    bool outputPending() const override { return station_->outputPending(); }
    // A host line: its bytes come at the host's pace.
    int waitHandle() const override { return station_->waitHandle(); }
    // Both lines learn the new time before the pump moves bytes between them. The sleep is real
    // time, 150 us a step, in which socat or the kernel can pass bytes on while the virtual clock
    // stands still.
    void advance(Nanos now) override {
        std::this_thread::sleep_for(std::chrono::microseconds(150));
        station_->advance(now);
        sign_->advance(now);
        pump_(*sign_, now);
        now_ = now;
    }
    // One millisecond past the last advance, whether or not bytes are waiting. Without it an idle
    // machine could skip far ahead in virtual time while the peers have had hardly any real time
    // to answer.
    std::optional<Nanos> nextEvent() const override { return now_ + Nanos{1'000'000}; }

  private:
    std::unique_ptr<LinkBackend> station_, sign_;
    Pump pump_;
    Nanos now_{0};
};

// What the station did and saw.
struct Outcome {
    // These start false, so a conversation that stops early shows the steps it did not reach as
    // failed.
    bool connected = false, woke = false, status = false, loaded = false;
    StatusLines lines;
    std::string finalReply, table;
    std::string tx, rx;
};

// HELLO.MSG, a short message of one block.
void buildHello(LoadFrame& frame) {
    // The name goes in at offset 5: the nine characters of HELLO.MSG fill bytes 5 to 13, and bytes
    // 14 to 17 stay zero. A name longer than 13 characters would run past the 18 bytes.
    std::array<std::uint8_t, 18> entry{};
    const std::string name = "HELLO.MSG";
    std::copy(name.begin(), name.end(), entry.begin() + 5);
    entry[0] = 0x20, entry[1] = 0x4C, entry[2] = 0x9D, entry[3] = 0x5D, entry[4] = '|';
    const std::uint8_t record[] = {0x97, 'H', 'E', 'L', 'L', 'O', 0x80};
    buildMessageFrame(frame, entry, record);
}

// The usual preparation before an exchange on a cable.
void prepare() {
    // Run before the load frame and again before the table request, so that both exchanges start
    // from the same state of the link.
    syncDirect();
    flushReceive();
    pauseLink();
}

// Holds the one conversation that all three transports go through: connect, wake, status, load
// HELLO.MSG, ask for the table, end. Because the steps are fixed here, a difference in the
// recorded bytes comes from the line beneath and not from the test.
Outcome talk(test::LinkStation& station) {
    Recorder recorder;
    station.machine().setUartObserver(&recorder);
    Outcome o;
    station.run([&] {
        setLinkTimeoutSeconds(10);
        console::setTextMode();
        initCommunication();
        selectDirectPort(1);
        o.connected = connectSign("").connected;
        // Leaves without endLink; the outcome then has no table or reply, and its flags are false.
        if (!o.connected) return;
        o.woke = wakeSign();
        o.status = composeStatusLines(o.lines);
        prepare();
        LoadFrame frame;
        buildHello(frame);
        console::setCursor(17, 20);
        // loaded means that the frame went out and some reply came; whether that reply was OK is
        // left to expectAGoodConversation.
        if (sendFrame(frame)) {
            if (auto r = readReply()) {
                o.finalReply = std::string(r->text());
                o.loaded = true;
            }
        }
        prepare();
        if (auto t = sendCommand(MI_COMMAND)) o.table = std::string(t->text());
        endLink();
    });
    // The recorder is a local of this function, so the machine must let go of it before the
    // return.
    station.machine().setUartObserver(nullptr);
    o.tx = recorder.tx;
    o.rx = recorder.rx;
    return o;
}

// The clock gives the same second at each call, so the date and time in the sign's status do not
// depend on when the test runs, and two conversations can be compared byte for byte.
sign::VirtualLineSettings signSettings(const TempFolder& folder) {
    sign::VirtualLineSettings s;
    s.signsFolder = folder.path;
    s.stationSeconds = [] { return kStationNow; };
    return s;
}

// Gives the reference for the other transports, from a fresh folder and network at each call, so
// nothing loaded earlier changes the replies. The locals are destroyed in reverse order: the
// station goes first, with the line attached to it, then the network, then the folder.
Outcome overVirtualLine() {
    TempFolder folder;
    sign::VirtualSignNetwork network(signSettings(folder));
    test::LinkStation station('S');
    station.machine().uart(0x2F8)->attach(sign::makeVirtualLine(network, 1));
    return talk(station);
}

void expectAGoodConversation(const Outcome& o) {
    EXPECT_TRUE(o.connected);
    EXPECT_TRUE(o.woke);
    EXPECT_TRUE(o.status);
    EXPECT_TRUE(o.loaded);
    EXPECT_EQ(o.finalReply.substr(0, 2), "OK");
    // The table is asked for after the load, so finding the name there shows that the sign kept
    // the message and did not merely acknowledge it.
    EXPECT_NE(o.table.find("HELLO"), std::string::npos) << o.table;
    EXPECT_EQ(o.tx.substr(o.tx.size() - 3), "GO\r");
    EXPECT_EQ(o.lines.status.size(), STATUS_WIDTH);
    // kStationNow as the sign writes it, which shows that the status came from a sign running on
    // the test's clock.
    EXPECT_NE(o.lines.status.find("12/29/26 09:30."), std::string::npos) << o.lines.status;
}

TEST(StationConversation, OverTheVirtualLine) {
    Outcome o = overVirtualLine();
    expectAGoodConversation(o);
    EXPECT_EQ(o.tx.substr(0, 2), "\x16\x08") << "SYN, then the wake-up";
}

TEST(StationConversation, OverASocatPtyPairTheSameBytes) {
    TempFolder ptys, signs;
    linktest::PtyPair pair(ptys.path / "station", ptys.path / "sign");
    ASSERT_TRUE(pair.ready()) << "socat did not make the pty pair";
    sign::VirtualSignNetwork network(signSettings(signs));
    auto stationEnd = platform::openLinkBackend(pair.a().string());
    auto signEnd = platform::openLinkBackend(pair.b().string());
    ASSERT_EQ(stationEnd.notice, "");
    ASSERT_EQ(signEnd.notice, "");
    // Shared because the pump is a std::function, which needs a callable that can be copied; a
    // lambda holding a unique_ptr could not be.
    std::shared_ptr<LinkBackend> far = std::move(signEnd.backend);
    test::LinkStation station('S');
    station.machine().uart(0x2F8)->attach(
        std::make_unique<Bridge>(std::move(stationEnd.backend), sign::makeVirtualLine(network, 1),
                                 [far](LinkBackend& sign, Nanos now) {
                                     // The bridge advances the station's end and the sign's line
                                     // but does not know this far end, so the pump has to advance
                                     // it before reading from it.
                                     far->advance(now);
                                     while (auto b = far->receive()) sign.send(*b);
                                     while (auto b = sign.receive()) far->send(*b);
                                 }));
    Outcome o = talk(station);
    expectAGoodConversation(o);
    // Made after the socat run with a network of its own, so both conversations meet a sign in the
    // same starting state.
    Outcome reference = overVirtualLine();
    EXPECT_EQ(o.tx, reference.tx);
    EXPECT_EQ(o.rx, reference.rx);
}

TEST(StationConversation, OverTcpTheSameBytes) {
    TempFolder signs;
    linktest::Listener listener;
    sign::VirtualSignNetwork network(signSettings(signs));
    auto stationEnd = platform::openLinkBackend("tcp:127.0.0.1:" + std::to_string(listener.port()));
    ASSERT_TRUE(listener.accept()) << "the station's connection did not come";
    // Made non-blocking just below, so that a read with nothing waiting returns -1 and ends the
    // pump's loop instead of stopping the whole machine.
    int peer = listener.peer();
    ::fcntl(peer, F_SETFL, ::fcntl(peer, F_GETFL) | O_NONBLOCK);
    test::LinkStation station('S');
    station.machine().uart(0x2F8)->attach(
        std::make_unique<Bridge>(std::move(stationEnd.backend), sign::makeVirtualLine(network, 1),
                                 [peer](LinkBackend& sign, Nanos) {
                                     char buf[256];
                                     ssize_t n;
                                     // Reads until nothing is left (-1) or the connection has
                                     // ended (0), so more than 256 waiting bytes are still taken
                                     // in one step.
                                     while ((n = ::read(peer, buf, sizeof buf)) > 0)
                                         for (ssize_t i = 0; i < n; ++i)
                                             sign.send(static_cast<std::uint8_t>(buf[i]));
                                     std::string out;
                                     // The sign's bytes are gathered first and go out in one
                                     // write; an empty step writes nothing.
                                     while (auto b = sign.receive())
                                         out.push_back(static_cast<char>(*b));
                                     if (!out.empty()) (void)!::write(peer, out.data(), out.size());
                                 }));
    Outcome o = talk(station);
    expectAGoodConversation(o);
    Outcome reference = overVirtualLine();
    EXPECT_EQ(o.tx, reference.tx);
    EXPECT_EQ(o.rx, reference.rx);
}

TEST(StationConversation, ATcpConnectionClosedAtOnceFailsTheExchangeAtOnce) {
    TempFolder signs;
    linktest::Listener listener;
    sign::VirtualSignNetwork network(signSettings(signs));
    auto stationEnd = platform::openLinkBackend("tcp:127.0.0.1:" + std::to_string(listener.port()));
    ASSERT_TRUE(listener.accept()) << "the station's connection did not come";
    const int peer = listener.peer();
    ::fcntl(peer, F_SETFL, ::fcntl(peer, F_GETFL) | O_NONBLOCK);
    // The far end answers the SYN, then hangs up as soon as the wake-up comes.
    test::LinkStation station('S');
    // The pump plays the far end by itself and leaves the virtual sign unused. It holds the
    // listener, not a copy of the descriptor, because the peer goes away during the test and has
    // to be looked up afresh at each step.
    station.machine().uart(0x2F8)->attach(std::make_unique<Bridge>(
        std::move(stationEnd.backend), sign::makeVirtualLine(network, 1),
        [&listener](LinkBackend&, Nanos) {
            char buf[64];
            // With no peer the count is 0, and a read that finds nothing gives -1; in both cases
            // the loop below does not run.
            const ssize_t n = listener.peer() < 0 ? 0 : ::read(listener.peer(), buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] == SYN) (void)!::write(listener.peer(), "\x16", 1);
                if (buf[i] == BS) listener.dropPeer();
            }
        }));
    // woke starts true and connected false, each the opposite of what is expected, so a step that
    // did not run cannot pass for one with the right result.
    bool connected = false, woke = true;
    double took = 0;
    station.run([&] {
        initCommunication();
        selectDirectPort(1);
        connected = connectSign("").connected;
        // Taken after the connection is made, so that the limit below covers the wake-up alone.
        const double from = station.seconds();
        woke = wakeSign();
        took = station.seconds() - from;
    });
    (void)peer;
    EXPECT_TRUE(connected);
    EXPECT_FALSE(woke);
    EXPECT_EQ(lastLinkFault(), LinkFault::CarrierLost);
    EXPECT_LT(took, 3.0) << "two pauses, then the closed connection at once: no time limit";
}

TEST(StationConversation, ALineThatDropsMidExchangeFailsAtOnce) {
    TempFolder folder;
    sign::VirtualLineSettings settings = signSettings(folder);
    settings.dropAfterBytes = 4;  // SYN, BS, then "AI" and the line is gone before its CR
    sign::VirtualSignNetwork network(settings);
    test::LinkStation station('S');
    station.machine().uart(0x2F8)->attach(sign::makeVirtualLine(network, 1));
    // status starts true for the expected failure below: false can then come only from
    // composeStatusLines.
    bool connected = false, woke = false, status = true;
    double failedAt = 0;
    StatusLines lines;
    station.run([&] {
        setLinkTimeoutSeconds(15);
        initCommunication();
        selectDirectPort(1);
        connected = connectSign("").connected;
        woke = wakeSign();
        // The drop falls inside the status request, so the clock starts here, after the wake-up.
        // Against a limit of 15 s, a failure within 0.1 s shows that the lost carrier ended the
        // wait.
        double from = station.seconds();
        status = composeStatusLines(lines);
        failedAt = station.seconds() - from;
    });
    EXPECT_TRUE(connected);
    EXPECT_TRUE(woke);
    EXPECT_FALSE(status) << "no reply on a dead line: the link fails";
    EXPECT_LT(failedAt, 0.1) << "the cable's DCD fell: no wait for the time limit";
    EXPECT_EQ(lastLinkFault(), LinkFault::CarrierLost);
    // A failed request still leaves a line of full width, all blanks, so whoever shows it gets no
    // leftover or partial text.
    EXPECT_EQ(lines.status, std::string(STATUS_WIDTH, ' ')) << "nothing made up";
}

TEST(StationConversation, AModemCallOverTheVirtualLine) {
    TempFolder folder;
    sign::VirtualSignNetwork network(signSettings(folder));
    test::LinkStation station('T');
    station.machine().uart(0x2F8)->attach(sign::makeVirtualLine(network, 2));
    Recorder recorder;
    station.machine().setUartObserver(&recorder);
    bool connected = false, woke = false, status = false;
    StatusLines lines;
    station.run([&] {
        console::setTextMode();
        initCommunication();
        // The number is padded to 16 characters; the dial command checked below carries 5550100,
        // without the dash and the blanks.
        connected = connectSign("555-0100        ").connected;
        woke = wakeSign();
        status = composeStatusLines(lines);
        endLink();
        hangUp();
    });
    station.machine().setUartObserver(nullptr);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(woke);
    EXPECT_TRUE(status);
    EXPECT_EQ(recorder.tx.substr(0, 4), "ATZ\r");
    // The literal is split after \x08 because a hex escape takes in all hex digits that follow:
    // joined to AI it would read as \x8A and then I. The match also shows that the wake-up comes
    // right after the dial command, with no SYN between them as on the cable.
    EXPECT_NE(recorder.tx.find("ATV0X0E0DT5550100\r\x08"
                               "AI\rCI\rTI\rGO\r"),
              std::string::npos)
        << recorder.tx;
    // V0 in the dial command asks the modem for numeric results, so CONNECT arrives as the digit 1
    // and a CR.
    EXPECT_NE(recorder.rx.find("1\r"), std::string::npos) << "CONNECT as a numeric result";
}

// A whole call under the trace, as a user chasing a sign reads it: the modem's commands and
// results, the wake-up, the status, a frame whose block is NAKed once, the end and the hang-up.
TEST(StationConversation, AModemCallReadsInTheTrace) {
    TempFolder folder;
    sign::VirtualLineSettings settings = signSettings(folder);
    // One refused try is enough to bring a NAK, a resend and its retry count into the trace.
    settings.nakFirstTries = 1;
    sign::VirtualSignNetwork network(settings);
    test::LinkStation station('T');
    station.machine().uart(0x2F8)->attach(sign::makeVirtualLine(network, 2));
    // Declared before the writer that puts its output here, so it is still there when the writer
    // is destroyed.
    std::ostringstream text;
    trace::TraceWriter trace(text);
    station.machine().setUartObserver(&trace);
    std::string reply;
    station.run([&] {
        console::setTextMode();
        initCommunication();
        // On failure the reply stays empty, and the check for OK after the run reports it.
        if (!connectSign("555-0100        ").connected || !wakeSign()) return;
        StatusLines lines;
        composeStatusLines(lines);
        flushReceive();
        LoadFrame frame;
        buildHello(frame);
        if (sendFrame(frame))
            if (auto r = readReply()) reply = std::string(r->text());
        endLink();
        hangUp();
    });
    // The writer is detached before it is finished, and finished before its text is read.
    station.machine().setUartObserver(nullptr);
    trace.finish();
    EXPECT_EQ(reply.substr(0, 2), "OK");

    // Each decoding in the order it happened, times and hex left out; the times never go back.
    std::vector<std::string> decodings;
    std::istringstream in(text.str());
    double last = 0;
    for (std::string line; std::getline(in, line);) {
        // stod reads the time at the start of the line and stops at the first character that is
        // not part of a number; a line without a time would throw and fail the test.
        double at = std::stod(line);
        EXPECT_GE(at, last) << line;
        last = at;
        // The port mark is five characters long, so the decoding starts at port + 5 and runs up to
        // the last "  [". In a line such as "1.5 2F8 RX ACK  [06]" the mark is at 3 and the
        // bracket part at 14, which leaves 14 - 3 - 5 = 6 characters, "RX ACK". Without a bracket
        // part the rest of the line is taken.
        std::size_t port = line.find(" 2F8 ");
        std::size_t hex = line.rfind("  [");
        if (port != std::string::npos)
            decodings.push_back(
                line.substr(port + 5, hex == std::string::npos ? hex : hex - port - 5));
    }
    // These are beginnings of lines, cut short where the rest is a checksum or the sign's own
    // wording. RX ACK stands here twice, once for the wake-up and once for the block sent again.
    const std::vector<std::string> wanted = {
        "TX modem command ATZ<CR>",
        "TX modem command ATV0X0E0DT5550100<CR>",
        "RX result 2 (RING)",
        "RX result 1 (CONNECT)",
        "TX BS (wake-up)",
        "RX ACK",
        "TX AI<CR>",
        "TX STX, ML block 1 of 1, sum ",
        "RX NAK (retry 1 of 10)",
        "TX ML block 1 of 1, sum ",
        "RX ACK",
        "TX EOT (end of ML frame)",
        "RX text \"OK",
        "TX GO<CR>",
        "-- DTR off, RTS off",
        "RX result 3 (NO CARRIER)",
    };
    EXPECT_NE(text.str().find(", again (retry 1 of 10)  [01 01 FE"), std::string::npos)
        << "a resend says it is one\n"
        << text.str();
    // The position moves forward only, so the wanted lines must come in this order, while other
    // lines may stand between them. Stepping past a match keeps one line from serving two entries,
    // such as the two RX ACK.
    std::size_t at = 0;
    for (const std::string& w : wanted) {
        while (at < decodings.size() && decodings[at].rfind(w, 0) != 0) ++at;
        EXPECT_LT(at, decodings.size()) << "no \"" << w << "\" in its place\n" << text.str();
        // Once the trace has run out, the remaining entries would fail as well, so the first one
        // missing is the only one reported.
        if (at == decodings.size()) break;
        ++at;
    }
}

}  // namespace
}  // namespace gm::comm
