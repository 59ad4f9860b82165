#pragma once
// What the link steps keep between calls: the host's time limits for a wait on the line, the
// carrier of the link that is up, the last fault, and the receive spinner's position.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "comm/link.h"

namespace gm::comm {

struct LinkState {
    int timeoutSeconds = 60;                    // link_timeout_seconds; 0: no limit
    std::optional<std::uint32_t> deadlineTick;  // the sign's own bound (--update)
    bool carrierWatched = false;                // DCD was on when the link came up
    std::optional<LinkFault> lastFault;
    std::size_t spinnerStep = 0;
};

extern LinkState& linkState;

}  // namespace gm::comm
