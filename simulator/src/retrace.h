#pragma once
// The CGA status register's vertical retrace bit, as the simulator polls it.

#include <cstdint>

#include "platform/pc.h"

namespace gm::simulator {

inline constexpr std::uint16_t CGA_STATUS_PORT = 0x3DA;
inline constexpr std::uint8_t VERTICAL_RETRACE = 0x08;

inline bool inVerticalRetrace() {
    return (pc::in(CGA_STATUS_PORT)&VERTICAL_RETRACE) != 0;
}

}  // namespace gm::simulator
