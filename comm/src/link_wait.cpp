// The link time limit: set from the host setting, measured on the timer tick.

#include "link_wait.h"

#include "comm/link.h"
#include "comm/link_state.h"
#include "console/console.h"
#include "platform/pc.h"

namespace gm::comm {

void setLinkTimeoutSeconds(int seconds) {
    linkState.timeoutSeconds = seconds < 0 ? 0 : seconds;
}
int linkTimeoutSeconds() {
    return linkState.timeoutSeconds;
}

// The tick runs at 1193182 / 65536 Hz; round up so the limit is never shorter than asked.
LinkWait::LinkWait()
    : since_(bios::tickCount()),
      limitTicks_(static_cast<std::uint32_t>(
          (static_cast<std::uint64_t>(linkState.timeoutSeconds) * 1193182 + 65535) / 65536)) {}

void LinkWait::activity() {
    since_ = bios::tickCount();
}

bool LinkWait::expired() const {
    return limitTicks_ != 0 && bios::tickCount() - since_ >= limitTicks_;
}

}  // namespace gm::comm

namespace gm::comm {

WaitingKey takeWaitingKey() {
    if (!bios::peekKey()) return WaitingKey::None;
    std::uint16_t key = console::readKey();
    return console::charOf(key) == console::Char::Esc ? WaitingKey::Escape : WaitingKey::Other;
}

}  // namespace gm::comm

namespace gm::comm {

void waitOneSecond() {
    std::uint32_t until = bios::tickCount() + 18;
    while (bios::tickCount() < until) pc::idle();
}

}  // namespace gm::comm
