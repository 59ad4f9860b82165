/*
 * Counts three shared timers down to zero, one per tick; installing again resets them but keeps
 * the vector saved first.
 */
#include "config/tick_service.h"

#include "console/program_state.h"
#include "platform/pc.h"

namespace gm::config {

void installTickService() {
    holdTimer = stepTimer = linkTimer = 0;
    if (tickServiceInstalled) return;
    savedTickVector = pc::setTickVector(&tickHandler);
    tickServiceInstalled = true;
}

void tickHandler() {
    if (holdTimer) --holdTimer;
    if (stepTimer) --stepTimer;
    if (linkTimer) --linkTimer;
}

}  // namespace gm::config
