#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>

#include <fstream>

#include "link_peers.h"
#include "platform/link_backends.h"
#include "uart_driver.h"
#include "../platform/temp_folder.h"

using namespace gm::platform;
using namespace linktest;
using namespace std::chrono_literals;

TEST(TcpLink, CarriesBytesAndDcdFollowsTheConnection) {
    Listener far;
    std::string peer = "127.0.0.1:" + std::to_string(far.port());
    LinkOpen opened = openLinkBackend("tcp:" + peer);
    EXPECT_EQ(opened.notice, "");
    UartDriver d(std::move(opened.backend));
    ASSERT_TRUE(far.accept());
    d.setUp(0x0C);
    d.pass(20ms);
    EXPECT_EQ(d.uart.read(6) & 0xF0, 0xB0);
    d.send(std::string("\x16\xFF", 2));
    EXPECT_EQ(readSome(far.peer(), 2), std::string("\x16\xFF", 2)) << "raw: no telnet escaping";
    ASSERT_EQ(::write(far.peer(), "\x16\x16\x16", 3), 3);
    EXPECT_EQ(d.receive(3), "\x16\x16\x16");

    far.dropPeer();
    d.pass(50ms);
    EXPECT_EQ(d.uart.read(6) & 0x88, 0x08) << "carrier lost with the connection";
    EXPECT_EQ(d.notices(), "connection to " + peer + " lost: carrier dropped; retrying every few seconds\n");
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
    EXPECT_EQ(opened.notice, "connection refused by " + peer + ": nothing listens there; retrying every few seconds");
    UartDriver d(std::move(opened.backend));
    d.setUp(0x0C);
    d.send("AT\r");  // dropped, never blocks
    EXPECT_EQ(d.uart.read(5) & 0x60, 0x00) << "still pacing the character";
    d.pass(2s);
    EXPECT_EQ(d.uart.read(5), 0x60);
    EXPECT_EQ(d.notices(), "") << "reported once, at the start";
}

TEST(LinkSpecs, AreCheckedBeforeUse) {
    struct Case {
        const char* spec;
        bool good;
    };
    for (const Case& c : {Case{"virtual", true}, Case{"none", true}, Case{"/dev/ttyUSB0", true},
                          Case{"tcp:localhost:2000", true}, Case{"rfc2217:[::1]:2217", true},
                          Case{"tcp:localhost", false}, Case{"tcp::80", false}, Case{"rfc2217:host:99999", false},
                          Case{"ttyUSB0", false}, Case{"", false}}) {
        EXPECT_EQ(!checkLinkSpec(c.spec).has_value(), c.good) << c.spec;
    }
    EXPECT_EQ(*checkLinkSpec("COM1"), "'COM1' is no port setting: use virtual, none, a device path such as /dev/ttyUSB0, "
                                      "tcp:HOST:PORT or rfc2217:HOST:PORT");
    LinkOpen unknown = openLinkBackend("tcp:no-such-host.invalid:23");
    EXPECT_EQ(unknown.notice, "no host is known by the name no-such-host.invalid: check the port setting; retrying every few seconds");
}

namespace {

// ser2net serving a pty whose master the test holds.
struct DeviceServer {
    TempFolder dir;
    int master = -1, slave = -1;
    int port = freePort();
    std::unique_ptr<Process> server;

    DeviceServer() {
        char name[128];
        termios raw{};
        cfmakeraw(&raw);
        if (::openpty(&master, &slave, name, &raw, nullptr) != 0) return;
        std::ofstream(dir / "ser2net.yaml") << "connection: &sign\n"
                                            << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << port << "\n"
                                            << "  connector: serialdev(nouucplock)," << name << ",9600n81,local\n"
                                            << "  options: {banner: \"\", kickolduser: true}\n";
        server = std::make_unique<Process>(
            std::vector<std::string>{"ser2net", "-n", "-d", "-c", (dir / "ser2net.yaml").string()});
        // Ready once it accepts a connection.
        waitFor([&] {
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
        server.reset();
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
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
    EXPECT_TRUE(waitFor([&] {
        d.step();
        return ds.rate() == B2400;
    })) << "the rate set over the link shows in the pty's termios";
    termios t{};
    ::tcgetattr(ds.slave, &t);
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);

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
