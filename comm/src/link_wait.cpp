// The ends of a link wait, measured on the timer tick, and the faults they leave.

#include "link_wait.h"

#include <string>

#include "comm/link.h"
#include "comm/link_state.h"
#include "config/config_record.h"
#include "console/console.h"
#include "platform/pc.h"
#include "platform/uart.h"

namespace gm::comm {

namespace {

// The tick runs at 1193182 / 65536 Hz; round up so a limit is never shorter than asked.
std::uint32_t ticksFor(int seconds) {
    // For 30 s this gives 547 ticks, the exact value being about 546.2. Zero seconds gives 0
    // ticks, which LinkWait takes as no limit. The product needs 64 bits, as 3600 s would already
    // overflow 32.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seconds) * 1193182 + 65535) /
                                      65536);
}

bool dcdOn() {
    const std::uint16_t msr =
        static_cast<std::uint16_t>(config::configuration.portBase + UartRegister::kModemStatus);
    return pc::in(msr)&platform::ModemLines::kDcd;
}

std::string faultNote(LinkFault fault) {
    switch (fault) {
        case LinkFault::Nak: return "NAK";
        case LinkFault::Escape: return "ESC: the wait ended by the operator";
        case LinkFault::TimeLimit:
            return "time limit: " + std::to_string(linkState.timeoutSeconds) +
                   " s since the wait began (link_timeout_seconds)";
        case LinkFault::SignTimeLimit: return "time limit of the sign reached: its link ends";
        case LinkFault::CarrierLost: return "carrier lost: the link is down";
        case LinkFault::PortNotOpen: return "port not open: " + portNotOpen().value_or("");
    }
    return {};
}

}  // namespace

// Negative values become 0, which means no limit. A LinkWait already running keeps the limit it
// was built with.
void setLinkTimeoutSeconds(int seconds) {
    linkState.timeoutSeconds = seconds < 0 ? 0 : seconds;
}
int linkTimeoutSeconds() {
    return linkState.timeoutSeconds;
}
void startLinkDeadline(int seconds) {
    // The old deadline goes first, so a call with 0 or less simply removes it.
    linkState.deadlineTick.reset();
    if (seconds > 0) linkState.deadlineTick = bios::tickCount() + ticksFor(seconds);
}
void clearLinkDeadline() {
    linkState.deadlineTick.reset();
}

std::optional<LinkFault> lastLinkFault() {
    return linkState.lastFault;
}
void clearLinkFault() {
    linkState.lastFault.reset();
}
void noteLinkFault(LinkFault fault) {
    linkState.lastFault = fault;
    // A NAK is remembered as the last fault but not noted on the line.
    if (fault != LinkFault::Nak) pc::noteOnLine(config::configuration.portBase, faultNote(fault));
}

std::optional<std::string> portNotOpen() {
    return pc::portNotOpen(config::configuration.portBase);
}

void watchCarrier() {
    // Watching starts only if the carrier is on at this moment, so a line that never raises it is
    // not reported as lost.
    linkState.carrierWatched = dcdOn();
}

bool carrierLost() {
    return linkState.carrierWatched && !dcdOn();
}

LinkWait::LinkWait() : since_(bios::tickCount()), limitTicks_(ticksFor(linkState.timeoutSeconds)) {}

std::optional<LinkFault> LinkWait::timeUp() const {
    const std::uint32_t now = bios::tickCount();
    // The deadline is a fixed tick shared by all waits and is tested first, while the limit below
    // counts from the start of this one wait.
    if (linkState.deadlineTick && now >= *linkState.deadlineTick) return LinkFault::SignTimeLimit;
    if (limitTicks_ != 0 && now - since_ >= limitTicks_) return LinkFault::TimeLimit;
    return std::nullopt;
}

LinkWait::Look LinkWait::look() {
    // Time is checked before receiving, so a sign that keeps sending cannot hold a wait open past
    // its limit.
    std::optional<LinkFault> fault = timeUp();
    if (!fault) {
        // Waiting bytes are delivered before the carrier is tested, so what arrived ahead of a
        // carrier loss is not dropped.
        if (std::optional<std::uint8_t> byte = receiveByte()) return {byte, std::nullopt};
        if (!carrierLost()) return {receiveByte(), std::nullopt};
        fault = LinkFault::CarrierLost;
    }
    noteLinkFault(*fault);
    return {std::nullopt, fault};
}

WaitingKey takeWaitingKey() {
    if (!bios::peekKey()) return WaitingKey::None;
    // The key is removed from the buffer. Only Escape is noted as a fault; what any other key does
    // is left to the caller.
    std::uint16_t key = console::readKey();
    if (console::charOf(key) != console::Char::Esc) return WaitingKey::Other;
    noteLinkFault(LinkFault::Escape);
    return WaitingKey::Escape;
}

void waitOneSecond() {
    // At about 18.2 ticks a second, 18 ticks are just under one second.
    std::uint32_t until = bios::tickCount() + 18;
    while (bios::tickCount() < until) pc::idle();
}

}  // namespace gm::comm
