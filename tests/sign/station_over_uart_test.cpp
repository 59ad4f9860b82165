// The virtual line behind the platform's UART, driven as the station drives its port: set-up,
// modem reset and init whose answers are never read, dialling, wake-up, a load frame. Time moves
// only to the UART's next event, as the station's idle step does.

#include <gtest/gtest.h>

#include "../platform/temp_folder.h"
#include "frame_builder.h"
#include "line_harness.h"
#include "platform/uart.h"

namespace gm::sign::test {
namespace {

class Station {
  public:
    explicit Station(VirtualSignNetwork& network, int directSign, std::uint16_t divisor) {
        uart_.attach(makeVirtualLine(network, directSign));
        // setUpUart
        uart_.write(4, 0x03);
        uart_.write(3, 0x80);
        uart_.write(1, static_cast<std::uint8_t>(divisor >> 8));
        uart_.write(0, static_cast<std::uint8_t>(divisor & 0xFF));
        uart_.write(3, 0x07);
        uart_.read(0);
        uart_.read(0);
    }
    platform::Uart& uart() { return uart_; }
    Nanos now() const { return clock_.now(); }
    int wakeUps() const { return wakeUps_; }

    void sendByte(std::uint8_t b) {
        while (!(uart_.read(5) & 0x20)) idle();
        uart_.write(0, b);
    }
    void sendText(const std::string& s) {
        for (char c : s) sendByte(static_cast<std::uint8_t>(c));
    }
    void pause(Nanos d) {
        Nanos end = clock_.now() + d;
        while (clock_.now() < end) idle(end);
    }
    // Bytes until one of `enders` (or `limit` of program time).
    std::string readUntil(const std::string& enders, Nanos limit = 120 * kSecond) {
        std::string got;
        Nanos end = clock_.now() + limit;
        while (clock_.now() < end) {
            if (uart_.read(5) & 0x01) {
                got += static_cast<char>(uart_.read(0));
                if (enders.find(got.back()) != std::string::npos) return got;
            } else {
                idle(end);
            }
        }
        return got;
    }

  private:
    // The idle step: sleep to the line's next event (at most to `cap`).
    void idle(Nanos cap = Nanos::max()) {
        ++wakeUps_;
        auto next = uart_.nextEvent(clock_.now());
        Nanos to = std::min(
            cap, next ? std::max(*next, clock_.now() + Nanos{1000}) : clock_.now() + 55 * kMs);
        clock_.advanceTo(to);
        uart_.service(clock_.now());
    }

    platform::VirtualClock clock_;
    platform::Uart uart_{0x2F8, &clock_};
    int wakeUps_ = 0;
};

struct UartNet {
    TempFolder dir;
    VirtualSignNetwork network{[this] {
        VirtualLineSettings s;
        s.signsFolder = dir.path();
        return s;
    }()};
};

TEST(StationOverUart, ModemCallWakeUpAndAFrame) {
    UartNet net;
    Station st(net.network, 2, 0x30);  // 2400 baud
    // initCommunication: the answers pile up in the one receive register and are never read.
    st.sendText("ATZ\r");
    st.pause(kSecond);
    st.sendText("ATV0X0E0S0=0\r");
    st.pause(kSecond);
    std::uint8_t lsr = st.uart().read(5);
    EXPECT_EQ(lsr & 0x03, 0x03) << "a byte waits, others were overrun";
    EXPECT_EQ(st.uart().read(0), '\r') << "the last byte of \"0\\r\"";

    // connectSign: the dial line, then result codes until CONNECT.
    st.uart().read(0);
    st.sendText("ATV0X0E0DT5551234\r");
    std::string codes;
    for (int i = 0; i < 3; ++i) {
        std::string line = st.readUntil("\r");
        ASSERT_FALSE(line.empty());
        codes += line;
        if (line == "1\r") break;
    }
    EXPECT_EQ(shown(codes), "2<CR>1<CR>");
    EXPECT_TRUE(st.uart().read(6) & 0x80) << "DCD";
    EXPECT_LT(st.now(), 15 * kSecond);

    // wakeSign, then one message frame.
    st.pause(2 * kSecond);
    st.sendByte(0x08);
    EXPECT_EQ(st.readUntil("\x06\x15"), "\x06");
    auto blocks = frameBlocks(messagePayload("HELLO"));
    Nanos start = st.now();
    st.sendText("\x02" + blocks[0]);
    EXPECT_EQ(st.readUntil("\x06\x15"), "\x06");
    // 134 bytes at 11 bits and 2400 baud, then the ACK's own character time.
    EXPECT_NEAR(static_cast<double>((st.now() - start).count()), 135 * 11 / 2400.0 * 1e9, 1e6);
    st.sendByte(0x04);
    std::string done = st.readUntil("\r");
    EXPECT_EQ(done.substr(0, 2), "OK") << shown(done);

    // hangUp: DTR off for a second.
    st.uart().write(4, 0x00);
    st.pause(kSecond);
    st.uart().write(4, 0x03);
    st.pause(100 * kMs);
    EXPECT_FALSE(st.uart().read(6) & 0x80);
    EXPECT_EQ(st.uart().read(5) & 0x03, 0x03) << "NO CARRIER came while nobody read";
    EXPECT_EQ(st.uart().read(0), '\r');
}

TEST(StationOverUart, DirectSyncAndSilentWaitsIdle) {
    UartNet net;
    Station st(net.network, 1, 0x0C);  // 9600 baud
    st.sendByte(0x16);
    EXPECT_EQ(st.readUntil("\x16"), "\x16");
    // Waiting for an answer that never comes wakes the idle step only at its own pace.
    int before = st.wakeUps();
    EXPECT_EQ(st.readUntil("\x06", 10 * kSecond), "");
    EXPECT_LT(st.wakeUps() - before, 10 * 20);
}

}  // namespace
}  // namespace gm::sign::test
