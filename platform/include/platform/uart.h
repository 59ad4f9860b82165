#pragma once
// An 8250 UART as the station polls it: the registers at base+0..base+7 and, behind them, a link
// backend that carries the bytes (a real serial device, a TCP socket, or the built-in virtual sign).

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "platform/clock.h"

namespace gm::platform {

// Modem-status bits as the 8250 reports them in the upper half of its MSR.
namespace ModemLines {
inline constexpr std::uint8_t kCts = 0x10;
inline constexpr std::uint8_t kDsr = 0x20;
inline constexpr std::uint8_t kRing = 0x40;
inline constexpr std::uint8_t kDcd = 0x80;
}  // namespace ModemLines

struct LineSettings {
    std::uint32_t baud = 9600;
    int dataBits = 8;
    int stopBits = 1;
    char parity = 'N';  // 'N', 'O', 'E', 'M', 'S'
    bool operator==(const LineSettings&) const = default;
};

// What a UART talks to. Backends never block.
class LinkBackend {
public:
    virtual ~LinkBackend() = default;
    virtual void configure(const LineSettings&) {}
    virtual void send(std::uint8_t byte) = 0;
    virtual std::optional<std::uint8_t> receive() = 0;
    virtual void setControlLines(bool dtr, bool rts) { (void)dtr, (void)rts; }
    // Current CTS/DSR/RI/DCD as ModemLines bits.
    virtual std::uint8_t modemLines() const { return ModemLines::kCts | ModemLines::kDsr; }
    // Host file descriptor to wait on for input, or -1.
    virtual int waitHandle() const { return -1; }
    // Lets the backend's own time pass (for models with delays).
    virtual void advance(Nanos now) { (void)now; }
    // The next moment the backend has something to deliver without outside input, if any.
    virtual std::optional<Nanos> nextEvent() const { return std::nullopt; }
};

// Nothing connected: bytes sent are dropped, nothing arrives, no modem lines.
class NullLink final : public LinkBackend {
public:
    void send(std::uint8_t) override {}
    std::optional<std::uint8_t> receive() override { return std::nullopt; }
    std::uint8_t modemLines() const override { return 0; }
};

class Uart {
public:
    explicit Uart(std::uint16_t base) : base_(base), link_(std::make_unique<NullLink>()) {}

    std::uint16_t base() const { return base_; }
    void attach(std::unique_ptr<LinkBackend> link);
    LinkBackend& link() { return *link_; }

    // Register access by offset 0-7 from the base address.
    std::uint8_t read(int reg);
    void write(int reg, std::uint8_t value);

    // True when a read of `reg` would show nothing new (the station is polling in vain).
    bool idleRead(int reg) const;
    LineSettings lineSettings() const;
    std::uint16_t divisor() const { return divisor_; }
    bool dtr() const { return mcr_ & 0x01; }

private:
    void fillReceiver();
    void applyLine();

    std::uint16_t base_;
    std::unique_ptr<LinkBackend> link_;
    std::uint16_t divisor_ = 12;
    std::uint8_t lcr_ = 0x03, mcr_ = 0, ier_ = 0, scratch_ = 0;
    std::optional<std::uint8_t> rbr_;
    bool overrun_ = false;
    std::uint8_t lastMsr_ = 0;
};

}  // namespace gm::platform
