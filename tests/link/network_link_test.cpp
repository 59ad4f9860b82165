/*
 * Tests the network links from the setting text down to the bytes on the wire. openLinkBackend
 * turns a setting into a backend and a notice; a UartDriver takes over the backend, and the tests
 * then work through UART registers and send and receive bytes. The far end is a Listener the test
 * scripts byte by byte, or a ser2net process serving a pty. A test opens the link, accepts it
 * where it plays the far end, sets the line up, and then lets the link run with pass, step or
 * receive before it looks at registers or notices.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>

#include <fstream>

#include "../platform/temp_folder.h"
#include "host/link_backends.h"
#include "link_peers.h"
#include "link_texts.h"
#include "uart_driver.h"

using namespace gm::platform;
using namespace linktest;
using namespace std::chrono_literals;

// Follows one connection through its life: up, carrying bytes, dropped by the far end, and made
// again by the link's own retry.
TEST(TcpLink, CarriesBytesAndDcdFollowsTheConnection) {
    Listener far;
    std::string peer = "127.0.0.1:" + std::to_string(far.port());
    // Can succeed before accept is called, because the kernel completes connections to a listening
    // socket and queues them.
    LinkOpen opened = openLinkBackend("tcp:" + peer);
    EXPECT_EQ(opened.notice, "");
    UartDriver d(std::move(opened.backend));
    ASSERT_TRUE(far.accept());
    // The argument is the UART's baud divisor: 115200 / 12 = 9600 baud, while the 0x30 used
    // further down gives 115200 / 48 = 2400.
    d.setUp(0x0C);
    d.pass(20ms);
    // Register 6 is the modem status. B0h is DCD (80h), DSR (20h) and CTS (10h) on, with RI (40h)
    // off.
    EXPECT_EQ(d.uart.read(6) & 0xF0, 0xB0);
    d.send(std::string("\x16\xFF", 2));
    EXPECT_EQ(readSome(far.peer(), 2), std::string("\x16\xFF", 2)) << "raw: no telnet escaping";
    ASSERT_EQ(::write(far.peer(), "\x16\x16\x16", 3), 3);
    EXPECT_EQ(d.receive(3), "\x16\x16\x16");

    far.dropPeer();
    d.pass(50ms);
    // Bit 7 is DCD and bit 3 records that DCD changed since the last read. Reading the register
    // clears the change bits, so the 08h here belongs to the drop and not to the connect before
    // it.
    EXPECT_EQ(d.uart.read(6) & 0x88, 0x08) << "carrier lost with the connection";
    EXPECT_EQ(d.notices(),
              "connection to " + peer + " lost: carrier dropped; retrying every few seconds\n");
    // Just over 3 s for the retry to fall due; accept then waits up to 3 s more.
    d.pass(3100ms);
    ASSERT_TRUE(far.accept()) << "retried";
    d.pass(100ms);
    EXPECT_EQ(d.uart.read(6) & 0x80, 0x80);
    EXPECT_NE(d.notices().find("connected to " + peer), std::string::npos) << d.notices();
}

TEST(TcpLink, ARefusedConnectionIsReportedAndRetried) {
    int port = freePort();
    std::string peer = "127.0.0.1:" + std::to_string(port);
    LinkOpen opened = openLinkBackend("tcp:" + peer);
    EXPECT_EQ(opened.notice, "connection refused by " + peer +
                                 ": nothing listens there; retrying every few seconds");
    UartDriver d(std::move(opened.backend));
    d.setUp(0x0C);
    d.send("AT\r");  // dropped, never blocks
    // Register 5 is the line status: 20h says the holding register is empty, 40h the whole
    // transmitter. Both are off although no connection exists, so a program that watches them sees
    // normal line timing.
    EXPECT_EQ(d.uart.read(5) & 0x60, 0x00) << "still pacing the character";
    d.pass(2s);
    // Three characters of 11 bits at 9600 baud take about 3.4 ms, so after 2 s both bits are back.
    // The full compare also rules out received data and line errors.
    EXPECT_EQ(d.uart.read(5), 0x60);
    EXPECT_EQ(d.notices(), "") << "reported once, at the start";
}

TEST(PortSettingForms, ABadOneIsADeadLineWithTheReason) {
    LinkOpen bad = openLinkBackend("COM1");
    EXPECT_EQ(bad.notice,
              "'COM1' is no port: use virtual, none, a device path such as /dev/ttyUSB0, "
              "tcp:HOST:PORT or "
              "rfc2217:HOST:PORT");
    // Even a bad setting yields a backend whose UART counts as fitted, so a caller has a port to
    // work with, only a dead one.
    ASSERT_NE(bad.backend, nullptr);
    EXPECT_TRUE(bad.backend->fitted());
    // Names under .invalid are reserved never to resolve, so the lookup fails on any machine.
    LinkOpen unknown = openLinkBackend("tcp:no-such-host.invalid:23");
    EXPECT_EQ(unknown.notice,
              "no host is known by the name no-such-host.invalid: check the port setting; retrying "
              "every few seconds");
}

// The failures a loopback test cannot bring about, each in the user's words with what to do.
TEST(NetworkLinkTexts, EachFailureSaysWhatHappenedAndThatItRetries) {
    struct Case {
        int error;
        const char* text;
    };
    // Three errors share the "unreachable" text. ENOBUFS stands for those without a text of their
    // own, which show the system's wording.
    const Case cases[] = {
        {ECONNREFUSED,
         "connection refused by 10.0.0.9:4001: nothing listens there; retrying every few seconds"},
        {ENETUNREACH,
         "10.0.0.9:4001 is unreachable: check the address and the network; retrying every few "
         "seconds"},
        {EHOSTUNREACH,
         "10.0.0.9:4001 is unreachable: check the address and the network; retrying every few "
         "seconds"},
        {ETIMEDOUT,
         "10.0.0.9:4001 is unreachable: check the address and the network; retrying every few "
         "seconds"},
        {ENOBUFS,
         "cannot connect to 10.0.0.9:4001: No buffer space available; retrying every few "
         "seconds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gm::platform::links::connectFailure("10.0.0.9:4001", c.error), c.text) << c.error;
    EXPECT_EQ(gm::platform::links::connectionLost("10.0.0.9:4001"),
              "connection to 10.0.0.9:4001 lost: carrier dropped; retrying every few seconds");
}

namespace {

// ser2net serving a pty whose master the test holds.
struct DeviceServer {
    TempFolder dir;
    // The test plays the serial device on the master, while ser2net opens the slave by its name.
    // The slave is kept open here too, so that rate can read the settings the server made.
    int master = -1, slave = -1;
    int port = freePort();
    std::unique_ptr<Process> server;

    DeviceServer() {
        char name[128];
        termios raw{};
        cfmakeraw(&raw);
        // On failure master stays -1 and server stays null, which the test asserts on before it
        // goes on.
        if (::openpty(&master, &slave, name, &raw, nullptr) != 0) return;
        std::ofstream(dir / "ser2net.yaml")
            << "connection: &sign\n"
            << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << port << "\n"
            << "  connector: serialdev(nouucplock)," << name << ",9600n81,local\n"
            << "  options: {banner: \"\", kickolduser: true}\n";
        // The ofstream above was a temporary, so the file is complete and closed by now. With -n
        // ser2net stays in the foreground; otherwise Process would hold the id of a parent that
        // has already gone.
        server = std::make_unique<Process>(
            std::vector<std::string>{"ser2net", "-n", "-d", "-c", (dir / "ser2net.yaml").string()});
        // Ready once it accepts a connection.
        waitFor([&] {
            // A fresh socket for every try, as one whose connect failed cannot be relied on for
            // another. The try that succeeds is itself a client of ser2net; kickolduser lets the
            // test's own connection take its place.
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<std::uint16_t>(port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(fd);
            return ok;
        });
    }
    ~DeviceServer() {
        // The server ends first, while the pty it serves still exists.
        server.reset();
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    // Termios settings belong to the pty and not to a descriptor, so what ser2net sets through its
    // own shows here.
    speed_t rate() const {
        termios t{};
        ::tcgetattr(slave, &t);
        return cfgetospeed(&t);
    }
};

}  // namespace

TEST(Rfc2217Link, SetsTheRemoteLineAndCarriesBytesWithIacDoubled) {
    DeviceServer ds;
    ASSERT_GE(ds.master, 0);
    ASSERT_TRUE(ds.server && ds.server->running());
    LinkOpen opened = openLinkBackend("rfc2217:127.0.0.1:" + std::to_string(ds.port));
    EXPECT_EQ(opened.notice, "");
    UartDriver d(std::move(opened.backend));
    d.setUp(0x30);  // 2400 baud 8N2
    // The server applies each setting as its command arrives: wait for the stop bits as well.
    EXPECT_TRUE(waitFor([&] {
        // waitFor merely sleeps between tries, so the condition itself has to move the link on.
        d.step();
        termios t{};
        ::tcgetattr(ds.slave, &t);
        return ds.rate() == B2400 && (t.c_cflag & CSTOPB) != 0;
    })) << "the rate and stop bits set over the link show in the pty's termios";

    // FFh is the telnet escape: it crosses the network doubled, and the server makes it one byte
    // again, so four bytes arrive at the pty.
    d.send(std::string("AT\xFF\r", 4));
    EXPECT_EQ(readSome(ds.master, 4), std::string("AT\xFF\r", 4));
    ASSERT_EQ(::write(ds.master, "0\r\xFF", 3), 3);
    EXPECT_EQ(d.receive(3), "0\r\xFF");

    d.setUp(0x0C);
    EXPECT_TRUE(waitFor([&] {
        d.step();
        return ds.rate() == B9600;
    }));
    EXPECT_EQ(d.notices(), "");
}

TEST(Rfc2217Link, SpeaksComPortOptionToAServerThatNeverAcknowledges) {
    Listener far;
    UartDriver d(openLinkBackend("rfc2217:127.0.0.1:" + std::to_string(far.port())).backend);
    ASSERT_TRUE(far.accept());
    d.setUp(0x30);
    d.pass(20ms);
    std::string hello = readSome(far.peer(), 64, 300ms);
    EXPECT_NE(hello.find("\xFF\xFB\x2C"), std::string::npos) << "WILL COM-PORT-OPTION";
    EXPECT_NE(hello.find("\xFF\xFD\x00"), std::string::npos) << "DO BINARY";

    // DO COM-PORT-OPTION, then a modem state of CTS and DCD, then data with an escaped FFh.
    const std::string server(
        "\xFF\xFD\x2C"
        "\xFF\xFA\x2C\x6B\x90\xFF\xF0"
        "A\xFF\xFF"
        "B",
        14);
    ASSERT_EQ(::write(far.peer(), server.data(), server.size()),
              static_cast<ssize_t>(server.size()));
    // Of the 14 bytes sent, ten are negotiation and modem state and must not reach the receiver.
    // The last four, A FF FF B, come out as three.
    EXPECT_EQ(d.receive(3),
              "A\xFF"
              "B");
    // 90h is DCD and CTS without DSR, just as the server reported it, where a raw TCP link shows
    // B0h.
    EXPECT_EQ(d.uart.read(6) & 0xF0, 0x90) << "NOTIFY-MODEMSTATE into the modem status";
    d.pass(20ms);
    std::string settings = readSome(far.peer(), 256, 300ms);
    struct Expected {
        const char* what;
        std::string bytes;
    };
    // Each command is searched for by itself, so their order is free. The rate goes as four bytes,
    // high byte first: 09h 60h is 9 * 256 + 96 = 2400. Its zero bytes are why the strings carry
    // explicit lengths.
    for (const Expected& e :
         {Expected{"SET-BAUDRATE 2400",
                   std::string("\xFF\xFA\x2C\x01\x00\x00\x09\x60\xFF\xF0", 10)},
          Expected{"SET-DATASIZE 8", std::string("\xFF\xFA\x2C\x02\x08\xFF\xF0", 7)},
          Expected{"SET-PARITY NONE", std::string("\xFF\xFA\x2C\x03\x01\xFF\xF0", 7)},
          Expected{"SET-STOPSIZE 2", std::string("\xFF\xFA\x2C\x04\x02\xFF\xF0", 7)},
          Expected{"SET-CONTROL DTR ON", std::string("\xFF\xFA\x2C\x05\x08\xFF\xF0", 7)},
          Expected{"SET-CONTROL RTS ON", std::string("\xFF\xFA\x2C\x05\x0B\xFF\xF0", 7)}})
        EXPECT_NE(settings.find(e.bytes), std::string::npos) << e.what;

    // No answer to any of it came, and the line works all the same.
    d.uart.write(4, 0x00);
    d.send(std::string("\xFF", 1));
    // Sixteen bytes is two seven-byte SET-CONTROL commands, for DTR and RTS, plus the doubled FFh;
    // if fewer come, the read ends after 300 ms.
    std::string after = readSome(far.peer(), 16, 300ms);
    EXPECT_NE(after.find(std::string("\xFF\xFA\x2C\x05\x09\xFF\xF0", 7)), std::string::npos)
        << "SET-CONTROL DTR OFF";
    EXPECT_EQ(after.substr(after.size() - 2), std::string("\xFF\xFF", 2))
        << "IAC doubled on the way out";
}

TEST(Rfc2217Link, SurvivesGarbageAndADropInsideASubnegotiation) {
    Listener far;
    std::string peer = "127.0.0.1:" + std::to_string(far.port());
    UartDriver d(openLinkBackend("rfc2217:" + peer).backend);
    ASSERT_TRUE(far.accept());
    d.setUp(0x0C);
    std::string noise;
    // A fixed seed makes the same noise on every run, so a failure can be repeated. The top byte
    // of x is used because the low bits of such a generator repeat after short periods.
    std::uint32_t x = 12345;
    for (int i = 0; i < 2000; ++i) {
        x = x * 1103515245 + 12345;
        noise += static_cast<char>(x >> 24);
    }
    noise += std::string("\xFF\xFA\x2C\x6B", 4);  // a modem state cut off by the drop
    ASSERT_EQ(::write(far.peer(), noise.data(), noise.size()), static_cast<ssize_t>(noise.size()));
    // Asks for more than the 2004 bytes sent, to give the link time to work through all the noise
    // before the drop. What comes out is not checked.
    d.receive(5000, std::chrono::milliseconds(300));
    far.dropPeer();
    d.pass(100ms);
    EXPECT_EQ(d.uart.read(6) & 0x80, 0x00) << "carrier gone with the connection";
    EXPECT_NE(d.notices().find("connection to " + peer +
                               " lost: carrier dropped; retrying every few seconds"),
              std::string::npos)
        << d.notices();
    d.send("AT\r");  // goes nowhere, never blocks
}
