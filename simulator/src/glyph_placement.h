#pragma once
// The column loop that characters and built-in pictures share.

#include <cstddef>
#include <cstdint>
#include <span>

#include "simulator/sign_renderer.h"

namespace gm::simulator::placement {

// Places `columns` at the write position, each twice when `doubled`, stopping when the line is
// full; returns how many of the columns were left unplaced (0: all placed).
std::size_t placeColumns(SignRenderer& r, std::span<const std::uint8_t> columns, bool doubled);

// Up to `count` blank columns while the line has room.
void placeBlankColumns(SignRenderer& r, int count);

// One travel column: the lines move left, the column enters at the right edge, the sign is
// shown after the step delay.
void travelColumn(SignRenderer& r, std::uint8_t column);

}  // namespace gm::simulator::placement
