#pragma once
// An 8250 UART as the station polls it: the registers at base+0..base+7 and, behind them, a link
// backend that carries the bytes (a real serial device, a TCP socket, or the built-in virtual
// sign).
//
// The UART keeps the line's time for every backend: a byte written to the transmit register
// keeps THRE and TEMT clear for one character time (start, data, parity and stop bits at the set
// rate); received bytes are taken from the backend no faster than one per character time into one
// holding register (no FIFO), and a byte taken while the register is full replaces it and sets
// the overrun bit. On the real clock a byte the station handles within two character times of the
// moment it was due keeps to the line's time from that moment, so the host's wake-up delays do
// not add up: the line runs at its rate.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// One character on the wire: start bit, data bits, parity bit if any, stop bits.
int bitsPerCharacter(const LineSettings& s);
Nanos characterTime(const LineSettings& s);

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
    // The host's wait on waitHandle() ended at `at` with nothing to read. The station looks at
    // the line right after a wait; for a moment the backend need not ask the host again (a byte
    // that comes meanwhile ends the next wait at once).
    virtual void nothingToRead(Nanos at) { (void)at; }
    // Lets the backend's own time pass (for models with delays).
    virtual void advance(Nanos now) { (void)now; }
    // The next moment the backend has something to deliver without outside input, if any.
    virtual std::optional<Nanos> nextEvent() const { return std::nullopt; }

    // False when no UART is fitted at the port: every register then reads FFh.
    virtual bool fitted() const { return true; }
    // True while the host holds more than the byte it is sending (a device's output queue behind
    // the line, a connection that takes no more): the UART keeps THRE and TEMT clear meanwhile.
    // One byte queued ahead is what keeps the host's line busy while the station comes with the
    // next.
    virtual bool outputPending() const { return false; }
    // Reports the backend made since the last call (a device vanished, a connection was lost or
    // made again), in the user's words.
    virtual std::vector<std::string> takeNotices() { return {}; }
    // Why the line is not open now (the device or the connection could not be opened, or was
    // lost and is not back yet), in the user's words; nullopt while it is open or still opening.
    virtual std::optional<std::string> notOpen() const { return std::nullopt; }
};

// Nothing connected: bytes sent are dropped, nothing arrives, no modem lines.
class NullLink final : public LinkBackend {
  public:
    void send(std::uint8_t) override {}
    std::optional<std::uint8_t> receive() override { return std::nullopt; }
    std::uint8_t modemLines() const override { return 0; }
};

// No UART at the port at all: every register reads FFh and writes go nowhere.
class NoUart final : public LinkBackend {
  public:
    void send(std::uint8_t) override {}
    std::optional<std::uint8_t> receive() override { return std::nullopt; }
    std::uint8_t modemLines() const override { return 0; }
    bool fitted() const override { return false; }
};

// The byte tap: every byte each way, the control and modem lines, and the backend's reports, with
// program time. Calls come from inside the UART's register accesses and the idle step.
class UartObserver {
  public:
    virtual ~UartObserver() = default;
    virtual void onTransmit(std::uint16_t base, std::uint8_t byte, Nanos at) = 0;
    virtual void onReceive(std::uint16_t base, std::uint8_t byte,
                           Nanos at) = 0;  // into the receive register
    virtual void onOverrun(std::uint16_t base, Nanos at) { (void)base, (void)at; }
    virtual void onControlLines(std::uint16_t base, bool dtr, bool rts, Nanos at) {
        (void)base, (void)dtr, (void)rts, (void)at;
    }
    virtual void onModemLines(std::uint16_t base, std::uint8_t lines, Nanos at) {  // on change
        (void)base, (void)lines, (void)at;
    }
    virtual void onNotice(std::uint16_t base, const std::string& text,
                          Nanos at) {  // backend reports
        (void)base, (void)text, (void)at;
    }
};

class Uart {
  public:
    // `clock` gives the program time the line is paced by; without one the line takes no time.
    explicit Uart(std::uint16_t base, const Clock* clock = nullptr);

    std::uint16_t base() const { return base_; }
    void attach(std::unique_ptr<LinkBackend> link);
    LinkBackend& link() { return *link_; }
    void setClock(const Clock* clock);
    void setObserver(UartObserver* observer) { observer_ = observer; }

    // Register access by offset 0-7 from the base address.
    std::uint8_t read(int reg);
    void write(int reg, std::uint8_t value);

    // True when a read of `reg` would show nothing new since the last read of it (the station is
    // polling in vain and may idle). It looks at the line for the read of `reg` that follows it,
    // which then does not look again.
    bool idleRead(int reg);
    // Lets the line's time pass: the backend advances, a byte due is taken into the receive
    // register, modem-line changes and backend reports are seen. Register reads do this too.
    void service(Nanos now);
    // The next moment something on this line can change without outside input: the end of a
    // character on the wire, the next byte due, the backend's own next event.
    std::optional<Nanos> nextEvent(Nanos now) const;
    // The host fd to wait on for the next received byte, or -1 (none, or the receiver is not yet
    // ready to take one: nextEvent covers that).
    int waitHandle(Nanos now) const;

    LineSettings lineSettings() const;
    std::uint16_t divisor() const { return divisor_; }
    bool dtr() const { return mcr_ & 0x01; }
    bool rts() const { return mcr_ & 0x02; }
    // Every report of the backend so far, in order, without repeats of the same text in a row.
    const std::vector<std::string>& notices() const { return notices_; }
    // A remark of the program on this line (a time limit reached, ESC), for the observer only.
    void note(const std::string& text);

  private:
    Nanos now() const { return clock_ ? clock_->now() : Nanos{0}; }
    void applyLine();
    void takeNotices(Nanos at);
    void takeByte(Nanos at);
    bool holding() const;
    std::uint8_t lineStatus(Nanos at);
    std::uint8_t modemStatus(Nanos at);
    std::uint8_t currentLines() const;
    void sampleLines(Nanos at);
    bool transmitterBusy(Nanos at) const;
    // Where a byte the station handles at `at` goes on the line when the last one's time ended at
    // `due`.
    Nanos onTheLine(Nanos due, Nanos at) const;

    std::uint16_t base_;
    const Clock* clock_;
    std::unique_ptr<LinkBackend> link_;
    UartObserver* observer_ = nullptr;
    std::uint16_t divisor_ = 12;
    std::uint8_t lcr_ = 0x03, mcr_ = 0, ier_ = 0, scratch_ = 0;
    Nanos charTime_{};
    std::optional<LineSettings> applied_;
    std::optional<std::uint8_t> rbr_;
    bool overrun_ = false;
    Nanos txBusyUntil_{0};
    Nanos nextTake_{0};
    bool receiverIdle_ = true;  // the backend had nothing the last time it was asked
    std::uint8_t lastMsr_ = 0, deltas_ = 0;
    std::optional<std::uint8_t> lastLsrRead_, lastMsrRead_;
    bool linesSeen_ = false;
    bool lookedForRead_ = false;  // idleRead has served the coming read's look at the line
    std::vector<std::string> notices_;
};

}  // namespace gm::platform
