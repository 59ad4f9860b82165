/*
 * Runs the serial device backend against a socat pty pair: the station's end is opened by
 * openLinkBackend, the far end by the test with plain system calls. Most tests hand the backend to
 * a UartDriver and look at it through UART registers, notices and the bytes that reach the far
 * end. Others ask the backend directly, read the device's termios through a second descriptor, or
 * check the text given for an open that fails. The pair must be ready before either end is opened.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>

#include "../platform/temp_folder.h"
#include "host/link_backends.h"
#include "link_peers.h"
#include "link_texts.h"
#include "serial_line_settings.h"
#include "test_support/temp_folder.h"
#include "uart_driver.h"

using namespace gm::platform;
using namespace linktest;
using gm::test::TempFolder;
using namespace std::chrono_literals;

namespace {

struct SerialDeviceTest : testing::Test {
    TempFolder dir;
    PtyPair pair{dir / "station", dir / "sign"};
    // Stays -1 until SetUp has opened it, which is how TearDown knows whether there is a
    // descriptor to close.
    int sign = -1;  // the far end, opened by the test
    void SetUp() override {
        ASSERT_TRUE(pair.ready()) << "socat did not make the pty pair";
        sign = ::open(pair.b().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(sign, 0);
    }
    void TearDown() override {
        if (sign >= 0) ::close(sign);
    }
};

}  // namespace

TEST_F(SerialDeviceTest, CarriesBytesBothWaysAtTheUartsPace) {
    LinkOpen opened = openLinkBackend(pair.a().string());
    EXPECT_EQ(opened.notice, "");
    UartDriver d(std::move(opened.backend));
    // Divisor 0x0C is 12, and 115200 / 12 gives the 9600 baud used for the pace check below.
    d.setUp(0x0C);
    // 0xB0 is DCD (0x80), DSR (0x20) and CTS (0x10), with RI (0x40) clear.
    EXPECT_EQ(d.uart.read(6) & 0xF0, 0xB0)
        << "a pty has no modem lines: CTS, DSR and DCD read as on";
    d.send("ATZ\r");
    EXPECT_EQ(readSome(sign, 4), "ATZ\r");
    ASSERT_EQ(::write(sign, "OK\r\n", 4), 4);
    Nanos before = d.clock.now();
    EXPECT_EQ(d.receive(4), "OK\r\n");
    // Four characters have three gaps between them, so three character times is the least that
    // paced delivery can take.
    EXPECT_GE(d.clock.now() - before, 3 * characterTime({9600, 8, 2, 'N'}))
        << "a burst still comes a character time apart";
}

// After a wait that found the device silent, the look right after it does not ask the kernel
// again; a byte that came meanwhile is read once that moment is over (the next wait ends at once
// for it), never lost.
TEST_F(SerialDeviceTest, ALookRightAfterAWaitInVainAsksNothingAndLosesNothing) {
    LinkOpen opened = openLinkBackend(pair.a().string());
    LinkBackend& line = *opened.backend;
    line.advance(1s);
    EXPECT_EQ(line.receive(), std::nullopt);
    // Tells the backend that a wait at 1 s found nothing. The two looks that follow lie on either
    // side of that moment: at 500 us the byte is still held back, at 1 ms it is read.
    line.nothingToRead(1s);
    ASSERT_EQ(::write(sign, "K", 1), 1);
    std::this_thread::sleep_for(50ms);  // socat passes it on
    line.advance(1s + 500us);
    EXPECT_EQ(line.receive(), std::nullopt) << "within the moment after the wait: not asked";
    line.advance(1s + 1ms);
    EXPECT_EQ(line.receive(), std::optional<std::uint8_t>('K'));
}

TEST_F(SerialDeviceTest, TheLineFollowsTheDivisorIncludingRatesWithoutAConstant) {
    LinkOpen opened = openLinkBackend(pair.a().string());
    UartDriver d(std::move(opened.backend));
    int probe = ::open(pair.a().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);  // root passes TIOCEXCL
    if (probe < 0) GTEST_SKIP() << "the device is held exclusively and we are not root";
    // A pty keeps 8 bits without parity whatever it is told; rate and stop bits it stores.
    struct Case {
        std::uint16_t divisor;
        std::uint8_t lcr;
        unsigned rate;
        bool twoStops;
    };
    // 115200 over the divisor gives the rate: 48 makes 2400, 12 makes 9600, and 7 makes 16457.14,
    // cut to 16457, which no termios speed constant names. In the line control value, bit 0x04
    // asks for the second stop bit.
    for (const Case& c : {Case{0x30, 0x07, 2400, true}, Case{0x0C, 0x03, 9600, false},
                          Case{0x07, 0x07, 16457, true}}) {
        d.setUp(c.divisor, c.lcr);
        termios t{};
        ASSERT_EQ(::tcgetattr(probe, &t), 0);
        EXPECT_EQ(links::serialLineRate(probe), c.rate);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.rate;
        // Canonical mode would hold input back until a line end and echo would return the sign's
        // bytes to it, so both must be off. CLOCAL makes the terminal ignore the modem lines.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    }
    ::close(probe);
}

TEST_F(SerialDeviceTest, ASecondOpenIsRefusedAsBusy) {
    LinkOpen first = openLinkBackend(pair.a().string());
    ASSERT_EQ(first.notice, "");
    LinkOpen second = openLinkBackend(pair.a().string());
    EXPECT_EQ(second.notice, pair.a().string() +
                                 " is busy: another program holds it; once that program lets it go "
                                 "the station takes it up by itself");
    ASSERT_NE(second.backend, nullptr);
    UartDriver d(std::move(second.backend));
    d.setUp(0x0C);
    // 0x60 says transmitter empty and no data ready, so a program polling before it sends does not
    // hang on the dead line.
    EXPECT_EQ(d.uart.read(5), 0x60) << "a dead line until it can be opened";
    EXPECT_EQ(d.uart.read(6) & 0xF0, 0x00);
    // Releasing the first backend frees the device; the second must then find it by its own
    // retries within 1.1 s.
    first.backend.reset();
    d.pass(1100ms);
    EXPECT_EQ(d.notices(), pair.a().string() + " is back and open again\n");
    d.send("X");
    EXPECT_EQ(readSome(sign, 1), "X");
}

TEST_F(SerialDeviceTest, AVanishedDeviceDropsCarrierIsReportedOnceAndReopened) {
    UartDriver d(openLinkBackend(pair.a().string()).backend);
    d.setUp(0x30);
    EXPECT_EQ(d.uart.read(6) & 0x80, 0x80);
    ::close(sign);
    // Back to -1, so that TearDown does not close the same number again if the test ends before
    // the reopening below.
    sign = -1;
    pair.stop();
    d.pass(300ms);
    // The modem status read above cleared the older deltas, so 0x08 here means that carrier
    // changed since then, and the clear 0x80 that it is now off.
    EXPECT_EQ(d.uart.read(6) & 0x88, 0x08) << "DCD off, its delta set";
    d.pass(2500ms);
    // Compared whole, after 2.5 s more of the device being gone, so a second notice from a retry
    // would fail the test.
    EXPECT_EQ(
        d.notices(),
        pair.a().string() +
            " went away (unplugged?): carrier dropped; it is opened again when it comes back\n");
    auto e = d.uart.nextEvent(d.clock.now());
    ASSERT_TRUE(e.has_value());
    EXPECT_GE(*e - d.clock.now(), 100ms) << "retries wait; no busy loop";

    pair.start();
    ASSERT_TRUE(pair.ready());
    sign = ::open(pair.b().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    d.pass(1100ms);
    EXPECT_NE(d.notices().find("is back and open again"), std::string::npos) << d.notices();
    d.send("AT\r");
    EXPECT_EQ(readSome(sign, 3), "AT\r");
}

TEST(SerialDeviceErrors, SayWhatHappenedAndWhatToDo) {
    LinkOpen missing = openLinkBackend("/dev/ttyGMnothere0");
    // The list of devices differs between machines, so the text is matched in two pieces around
    // it; rfind from position 0 tests for a prefix.
    EXPECT_EQ(missing.notice.rfind(
                  "no such device /dev/ttyGMnothere0 (serial devices on this machine: ", 0),
              0u)
        << missing.notice;
    EXPECT_NE(missing.notice.find("); the port stays unconnected until it appears"),
              std::string::npos);
    ASSERT_NE(missing.backend, nullptr);

    TempFolder dir;
    dir.write("plain", "");
    EXPECT_EQ(openLinkBackend((dir / "plain").string()).notice,
              (dir / "plain").string() + " is not a serial device");
    EXPECT_EQ(openLinkBackend(dir.path().string()).notice,
              dir.path().string() + " is not a serial device")
        << "a folder";

    // Denied access names the device's group (the test runs as root, so the text is checked alone).
    std::string denied = links::deviceOpenFailure("/dev/null", EACCES);
    EXPECT_NE(denied.find("permission denied on /dev/null: it belongs to the group root; add your "
                          "user to it (sudo adduser "),
              std::string::npos)
        << denied;
    EXPECT_NE(denied.find(" root) and log in again"), std::string::npos) << denied;
}

// Denied for real: a user who is not in the device's group opens it. Needs root to become that
// user (the test containers run as root); elsewhere the text alone is checked above.
TEST_F(SerialDeviceTest, APermissionDeniedNamesTheGroupAndTheUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to open the device as another user";
    passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // Resolves links, so the child opens the device by its own path and needs no access to the
    // test's folder.
    const std::string device = std::filesystem::canonical(pair.a()).string();
    // Mode 0600 shuts out the group as well, so nobody is refused whatever group the pty has.
    ASSERT_EQ(::chmod(device.c_str(), 0600), 0);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Giving up root cannot be undone, so a child does it and sends the notice back through the
    // pipe. It leaves by _exit, which runs neither the fixture's clean-up nor the test runner's
    // exit handlers in the copy.
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // The groups go first and the user last: after setuid the process no longer has the right
        // to change its groups.
        bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
                  ::setuid(nobody->pw_uid) == 0;
        std::string notice = ok ? openLinkBackend(device).notice : "could not become nobody";
        (void)!::write(pipe[1], notice.data(), notice.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string notice = readSome(pipe[0], 400, 3s);
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    struct stat st {};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    // Looked up from the device itself, because the group that owns a pty depends on the machine.
    group* owner = ::getgrgid(st.st_gid);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(notice, "permission denied on " + device + ": it belongs to the group " +
                          owner->gr_name + "; add your user to it (sudo adduser nobody " +
                          owner->gr_name + ") and log in again");
}
