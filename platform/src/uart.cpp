#include "platform/uart.h"

namespace gm::platform {

// Register offsets.
namespace {
constexpr int kData = 0, kIer = 1, kIir = 2, kLcr = 3, kMcr = 4, kLsr = 5, kMsr = 6, kScratch = 7;
constexpr std::uint8_t kDlab = 0x80;
constexpr std::uint32_t kUartClock = 115200;
}  // namespace

void Uart::attach(std::unique_ptr<LinkBackend> link) {
    link_ = link ? std::move(link) : std::make_unique<NullLink>();
    applyLine();
    link_->setControlLines(mcr_ & 0x01, mcr_ & 0x02);
}

LineSettings Uart::lineSettings() const {
    static constexpr char kParity[] = {'N', 'O', 'N', 'E', 'N', 'M', 'N', 'S'};
    LineSettings s;
    s.baud = divisor_ ? kUartClock / divisor_ : kUartClock;
    s.dataBits = 5 + (lcr_ & 0x03);
    s.stopBits = (lcr_ & 0x04) ? 2 : 1;
    s.parity = kParity[(lcr_ >> 3) & 0x07];
    return s;
}

void Uart::applyLine() { link_->configure(lineSettings()); }

void Uart::fillReceiver() {
    if (rbr_) {
        // A byte that arrives while the last one is unread is lost, as on the 8250.
        return;
    }
    rbr_ = link_->receive();
}

bool Uart::idleRead(int reg) const {
    if (reg == kLsr) return !rbr_ && link_->waitHandle() < 0 && !link_->nextEvent();
    return false;
}

std::uint8_t Uart::read(int reg) {
    switch (reg) {
        case kData:
            if (lcr_ & kDlab) return static_cast<std::uint8_t>(divisor_ & 0xFF);
            fillReceiver();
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
            fillReceiver();
            std::uint8_t lsr = 0x60;  // transmitter holding and shift registers empty
            if (rbr_) lsr |= 0x01;
            if (overrun_) lsr |= 0x02;
            overrun_ = false;
            return lsr;
        }
        case kMsr: {
            std::uint8_t lines = link_->modemLines();
            if (mcr_ & 0x10) {
                // Loopback: outputs feed the inputs.
                lines = static_cast<std::uint8_t>(((mcr_ & 0x02) ? ModemLines::kCts : 0) |
                                                  ((mcr_ & 0x01) ? ModemLines::kDsr : 0) |
                                                  ((mcr_ & 0x04) ? ModemLines::kRing : 0) |
                                                  ((mcr_ & 0x08) ? ModemLines::kDcd : 0));
            }
            std::uint8_t delta = static_cast<std::uint8_t>(((lines ^ lastMsr_) >> 4) & 0x0B);
            if ((lastMsr_ & ModemLines::kRing) && !(lines & ModemLines::kRing)) delta |= 0x04;
            lastMsr_ = lines;
            return static_cast<std::uint8_t>(lines | delta);
        }
        case kScratch: return scratch_;
        default: return 0xFF;
    }
}

void Uart::write(int reg, std::uint8_t value) {
    switch (reg) {
        case kData:
            if (lcr_ & kDlab) {
                divisor_ = static_cast<std::uint16_t>((divisor_ & 0xFF00) | value);
                applyLine();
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
            link_->setControlLines(mcr_ & 0x01, mcr_ & 0x02);
            break;
        case kScratch: scratch_ = value; break;
        default: break;
    }
}

}  // namespace gm::platform
