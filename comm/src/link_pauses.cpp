// The one-second pauses of the link, counted by the timer tick.

#include "comm/link.h"
#include "config/tick_service.h"
#include "platform/pc.h"

namespace gm::comm {

void pauseLink() {
    config::linkTimer = config::kTicksPerSecond;
    while (config::linkTimer != 0) {
        if (bios::peekKey()) {
            bios::waitKey();
            return;
        }
    }
}

namespace {
// True when a key ended the wait (the key stays in the buffer).
bool waitHoldAndStep() {
    while (config::holdTimer != 0 || config::stepTimer != 0) {
        if (bios::peekKey()) return true;
    }
    return false;
}
}  // namespace

void modemPause() {
    waitHoldAndStep();
    config::holdTimer = config::kTicksPerSecond;
    waitHoldAndStep();
}

}  // namespace gm::comm
