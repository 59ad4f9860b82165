#pragma once
// What the link steps keep between calls: the host's time limit for a wait on the line and the
// receive spinner's position.

#include <cstddef>

namespace gm::comm {

struct LinkState {
    int timeoutSeconds = 60;  // link_timeout_seconds; 0: no limit
    std::size_t spinnerStep = 0;
};

extern LinkState& linkState;

}  // namespace gm::comm
