#include "platform/uart.h"

#include <algorithm>
#include <utility>

namespace gm::platform {

// Register offsets.
namespace {
constexpr int kData = 0, kIer = 1, kIir = 2, kLcr = 3, kMcr = 4, kLsr = 5, kMsr = 6, kScratch = 7;
constexpr std::uint8_t kDlab = 0x80;
constexpr std::uint8_t kLoop = 0x10;
constexpr std::uint32_t kUartClock = 115200;

constexpr std::uint8_t kDataReady = 0x01, kOverrun = 0x02, kThre = 0x20, kTemt = 0x40;
}  // namespace

// Counts the start bit too: 8N1 is 1 + 8 + 0 + 1 = 10, and 7E1 is 1 + 7 + 1 + 1 = 10.
int bitsPerCharacter(const LineSettings& s) {
    return 1 + s.dataBits + (s.parity == 'N' ? 0 : 1) + s.stopBits;
}

Nanos characterTime(const LineSettings& s) {
    // A rate of 0 counts as 1, which keeps the division defined. Ten bits at 2400 baud give
    // 4,166,666 ns, rounded down.
    std::uint32_t baud = std::max<std::uint32_t>(s.baud, 1);
    return Nanos{static_cast<std::int64_t>(bitsPerCharacter(s)) * 1'000'000'000LL / baud};
}

Uart::Uart(std::uint16_t base, const Clock* clock)
    : base_(base), clock_(clock), link_(std::make_unique<NullLink>()) {
    applyLine();
}

void Uart::setClock(const Clock* clock) {
    clock_ = clock;
    // Forgetting the applied settings makes applyLine configure the link again even when they are
    // unchanged.
    applied_.reset();
    applyLine();
}

void Uart::attach(std::unique_ptr<LinkBackend> link) {
    // A null link becomes a NullLink, so link_ can be used everywhere without a check.
    link_ = link ? std::move(link) : std::make_unique<NullLink>();
    rbr_.reset();
    overrun_ = false;
    receiverIdle_ = true;
    // The new link's first sample becomes the baseline, so changing links raises no delta bits.
    linesSeen_ = false;
    deltas_ = 0;
    applied_.reset();
    link_->advance(now());
    applyLine();
    link_->setControlLines(dtr(), rts());
    takeNotices(now());
}

LineSettings Uart::lineSettings() const {
    // Bit 0 of the index is parity enable, hence 'N' at every even place. A control byte of 1Ah
    // gives 7 data bits, 1 stop bit and index 3, 'E'.
    static constexpr char kParity[] = {'N', 'O', 'N', 'E', 'N', 'M', 'N', 'S'};
    LineSettings s;
    // Divisor 48 gives 2400 baud; 0 is read as the full 115200 to avoid dividing by zero.
    s.baud = divisor_ ? kUartClock / divisor_ : kUartClock;
    s.dataBits = 5 + (lcr_ & 0x03);
    s.stopBits = (lcr_ & 0x04) ? 2 : 1;
    s.parity = kParity[(lcr_ >> 3) & 0x07];
    return s;
}

void Uart::applyLine() {
    // While the divisor latch is open the line control byte is only a step of the set-up.
    if (lcr_ & kDlab) return;
    LineSettings s = lineSettings();
    // Without a clock characters take no time, so neither direction is paced.
    charTime_ = clock_ ? characterTime(s) : Nanos{0};
    if (applied_ && *applied_ == s) return;
    applied_ = s;
    link_->configure(s);
}

void Uart::takeNotices(Nanos at) {
    for (std::string& text : link_->takeNotices()) {
        // The observer hears every notice, while notices_ leaves out one equal to its last entry.
        // The call comes first because the text is moved away afterwards.
        if (observer_) observer_->onNotice(base_, text, at);
        if (notices_.empty() || notices_.back() != text) notices_.push_back(std::move(text));
    }
}

void Uart::note(const std::string& text) {
    if (observer_) observer_->onNotice(base_, text, now());
}

void Uart::takeByte(Nanos at) {
    // In loopback the receiver hears only the transmitter.
    if (mcr_ & kLoop) {
        receiverIdle_ = true;
        return;
    }
    if (at < nextTake_ || holding()) return;
    // The last look found a byte: this one was waiting behind it on a busy line.
    bool following = !receiverIdle_;
    std::optional<std::uint8_t> b = link_->receive();
    if (!b) {
        receiverIdle_ = true;
        return;
    }
    receiverIdle_ = false;
    if (rbr_) {
        // A byte that arrives while the last one is unread replaces it, as on the 8250.
        overrun_ = true;
        if (observer_) observer_->onOverrun(base_, at);
    }
    rbr_ = *b;
    if (observer_) observer_->onReceive(base_, *b, at);
    // Kept to the line's time, the next byte may be due soon after a late look; the station
    // still gets half a character time to read this one, or a wake-up delay of the host would
    // read as an overrun no line of this rate can cause.
    Nanos from = following ? onTheLine(nextTake_, at) : at;
    nextTake_ = std::max(from + charTime_, at + charTime_ / 2);
}

bool Uart::holding() const {
    // On the real clock the station looks at the register when the host lets it run: a byte still
    // unread there is the host's lateness (a loaded host wakes milliseconds late), which no line
    // of the station's own could cause, so the next byte waits in the host's buffer, not on top
    // of it. So does one from a host line on the virtual clock, whose bytes come at the host's
    // pace, not the program's. Only a line in program time (the built-in signs on the virtual
    // clock) overruns an unread byte, as the 8250 does.
    if (!rbr_) return false;
    return (clock_ && !clock_->isVirtual()) || link_->waitHandle() >= 0;
}

Nanos Uart::onTheLine(Nanos due, Nanos at) const {
    // On the real clock the station comes to the register when the host wakes it, a little after
    // the moment it waited for. Counted from that late moment, every byte would lose the host's
    // wake-up time and the line would run slow; a byte that follows the last within two
    // character times (a loaded host wakes that late now and then) is on the line from the moment
    // it was due, as on a line that never paused. On the virtual clock the wake-up is exact and
    // this changes nothing.
    if (clock_ && !clock_->isVirtual() && at > due && at - due < 2 * charTime_) return due;
    return std::max(due, at);
}

// The link is advanced first, so the byte and the lines read after it belong to the time `at`.
void Uart::service(Nanos at) {
    if (!link_->fitted()) return;
    link_->advance(at);
    takeByte(at);
    sampleLines(at);
    takeNotices(at);
}

bool Uart::transmitterBusy(Nanos at) const {
    return at < txBusyUntil_ || link_->outputPending();
}

std::optional<Nanos> Uart::nextEvent(Nanos at) const {
    std::optional<Nanos> next = link_->nextEvent();
    if (!link_->fitted()) return next;
    // A byte held back is taken when the register is read: nothing to wake for until then.
    if (holding()) next.reset();
    // A byte the backend holds ready is taken only when the receiver is ready for it; waking
    // sooner would find nothing new.
    if (next && !receiverIdle_ && *next < nextTake_) next = nextTake_;
    auto consider = [&next](Nanos t) { next = next ? std::min(*next, t) : t; };
    if (at < txBusyUntil_)
        consider(txBusyUntil_);
    else if (link_->outputPending())
        consider(at + std::max(charTime_, Nanos{100'000}));
    // More may be waiting behind the byte just taken.
    if (!receiverIdle_ && !holding()) consider(std::max(nextTake_, at));
    return next;
}

int Uart::waitHandle(Nanos at) const {
    if (!link_->fitted() || holding() || (!receiverIdle_ && at < nextTake_)) return -1;
    return link_->waitHandle();
}

std::uint8_t Uart::lineStatus(Nanos at) {
    std::uint8_t lsr = transmitterBusy(at) ? 0 : (kThre | kTemt);
    if (rbr_) lsr |= kDataReady;
    if (overrun_) lsr |= kOverrun;
    // Reading clears the overrun bit, so it is reported once; data ready stays until the data
    // register is read.
    overrun_ = false;
    return lsr;
}

std::uint8_t Uart::currentLines() const {
    if (!(mcr_ & kLoop)) return link_->modemLines();
    // Loopback: outputs feed the inputs.
    return static_cast<std::uint8_t>(
        ((mcr_ & 0x02) ? ModemLines::kCts : 0) | ((mcr_ & 0x01) ? ModemLines::kDsr : 0) |
        ((mcr_ & 0x04) ? ModemLines::kRing : 0) | ((mcr_ & 0x08) ? ModemLines::kDcd : 0));
}

void Uart::sampleLines(Nanos at) {
    std::uint8_t lines = currentLines();
    if (linesSeen_ && lines == lastMsr_) return;
    if (linesSeen_) {
        std::uint8_t changed = static_cast<std::uint8_t>(lines ^ lastMsr_);
        // Line bits 4, 5 and 7 drop to delta bits 0, 1 and 3. B0h changing to 30h gives 80h, so
        // delta 08h. Deltas add up until modemStatus reads and clears them.
        deltas_ |= static_cast<std::uint8_t>((changed >> 4) & 0x0B);
        // Of the ring indicator only the trailing edge counts.
        if ((lastMsr_ & ModemLines::kRing) && !(lines & ModemLines::kRing)) deltas_ |= 0x04;
        if (observer_) observer_->onModemLines(base_, lines, at);
    }
    lastMsr_ = lines;
    linesSeen_ = true;
}

std::uint8_t Uart::modemStatus(Nanos at) {
    sampleLines(at);
    std::uint8_t msr = static_cast<std::uint8_t>(lastMsr_ | deltas_);
    deltas_ = 0;
    return msr;
}

bool Uart::idleRead(int reg) {
    if (!link_->fitted()) return true;
    Nanos at = now();
    service(at);
    lookedForRead_ = true;
    switch (reg) {
        case kLsr: {
            std::uint8_t lsr =
                static_cast<std::uint8_t>((transmitterBusy(at) ? 0 : (kThre | kTemt)) |
                                          (rbr_ ? kDataReady : 0) | (overrun_ ? kOverrun : 0));
            return lastLsrRead_ && *lastLsrRead_ == lsr;
        }
        case kMsr: return lastMsrRead_ && *lastMsrRead_ == lastMsr_ && deltas_ == 0;
        // Reading the data register takes a byte: an action, not a poll (the station empties the
        // register with two reads before a command, and must not idle a tick for it).
        default: return false;
    }
}

std::uint8_t Uart::read(int reg) {
    if (!link_->fitted()) return 0xFF;
    Nanos at = now();
    if (!std::exchange(lookedForRead_, false)) service(at);
    switch (reg) {
        case kData:
            if (lcr_ & kDlab) return static_cast<std::uint8_t>(divisor_ & 0xFF);
            if (rbr_) {
                std::uint8_t b = *rbr_;
                rbr_.reset();
                return b;
            }
            return 0;
        case kIer:
            if (lcr_ & kDlab) return static_cast<std::uint8_t>(divisor_ >> 8);
            return ier_;
        case kIir: return 0x01;  // no interrupt pending: the station polls
        case kLcr: return lcr_;
        case kMcr: return mcr_;
        case kLsr: {
            std::uint8_t lsr = lineStatus(at);
            lastLsrRead_ = lsr;
            return lsr;
        }
        case kMsr: {
            std::uint8_t msr = modemStatus(at);
            lastMsrRead_ = static_cast<std::uint8_t>(msr & 0xF0);
            return msr;
        }
        case kScratch: return scratch_;
        default: return 0xFF;
    }
}

void Uart::write(int reg, std::uint8_t value) {
    if (!link_->fitted()) return;
    Nanos at = now();
    lookedForRead_ = false;
    service(at);
    switch (reg) {
        case kData:
            if (lcr_ & kDlab) {
                divisor_ = static_cast<std::uint16_t>((divisor_ & 0xFF00) | value);
                applyLine();
                break;
            }
            // The byte leaves at once; the transmitter stays busy for its time on the wire.
            txBusyUntil_ = onTheLine(txBusyUntil_, at) + charTime_;
            if (observer_) observer_->onTransmit(base_, value, at);
            if (mcr_ & kLoop) {
                if (rbr_) overrun_ = true;
                rbr_ = value;
                if (observer_) observer_->onReceive(base_, value, at);
            } else {
                link_->send(value);
            }
            break;
        case kIer:
            if (lcr_ & kDlab) {
                divisor_ = static_cast<std::uint16_t>((divisor_ & 0x00FF) | value << 8);
                applyLine();
            } else {
                ier_ = value & 0x0F;
            }
            break;
        case kLcr:
            lcr_ = value;
            applyLine();
            break;
        case kMcr:
            mcr_ = value & 0x1F;
            link_->setControlLines(dtr(), rts());
            if (observer_) observer_->onControlLines(base_, dtr(), rts(), at);
            break;
        case kScratch: scratch_ = value; break;
        default: break;
    }
    takeNotices(at);
}

}  // namespace gm::platform
