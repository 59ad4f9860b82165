#pragma once
// The end of every link wait: the time limit since the wait began, the sign's deadline, a lost
// carrier; and the keys a wait looks at.

#include <cstdint>
#include <optional>

#include "comm/link.h"

namespace gm::comm {

class LinkWait {
  public:
    // The wait begins now.
    LinkWait();
    // One look at the line: a received byte; or why the wait must end now without what it waits
    // for: the time limit counted from its start (bytes and keys meanwhile do not lengthen it),
    // the sign's deadline, or (when no byte came) a carrier that fell. The fault is recorded
    // (noteLinkFault). After the carrier the line is looked at again, so that a byte arriving
    // while the modem status was read is taken before the next wait, which would let a second
    // one overrun it.
    struct Look {
        std::optional<std::uint8_t> byte;
        std::optional<LinkFault> fault;
    };
    Look look();

  private:
    std::optional<LinkFault> timeUp() const;

    std::uint32_t since_;
    std::uint32_t limitTicks_;
};

enum class WaitingKey { None, Escape, Other };
// Reads a waiting key, if any (Ctrl-C quits, as every key read does). ESC is recorded as
// LinkFault::Escape.
WaitingKey takeWaitingKey();

// 18 timer ticks, looking at nothing else. For the modem set-up and the hang-up, which the exit
// paths run too: no key is read there (a key read at the end of an automation script would end
// the program a second time) and the tick countdowns need not be running.
void waitOneSecond();

// The carrier of the link that is up has fallen (DCD off, having been on at its start).
bool carrierLost();

}  // namespace gm::comm
