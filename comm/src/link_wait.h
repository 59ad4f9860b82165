#pragma once
// The time limit of a link wait: program time, counted in timer ticks, since the last received
// byte or key.

#include <cstdint>

namespace gm::comm {

class LinkWait {
  public:
    LinkWait();
    // A byte arrived or a key was pressed: the limit starts again.
    void activity();
    // True once the limit has passed with nothing seen (never with no limit).
    bool expired() const;

  private:
    std::uint32_t since_;
    std::uint32_t limitTicks_;
};

}  // namespace gm::comm

namespace gm::comm {

enum class WaitingKey { None, Escape, Other };
// Reads a waiting key, if any (Ctrl-C quits, as every key read does).
WaitingKey takeWaitingKey();

}  // namespace gm::comm

namespace gm::comm {

// 18 timer ticks, looking at nothing else. For the modem set-up and the hang-up, which the exit
// paths run too: no key is read there (a key read at the end of an automation script would end
// the program a second time) and the tick countdowns need not be running.
void waitOneSecond();

}  // namespace gm::comm
