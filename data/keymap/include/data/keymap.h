#pragma once
// The message editor's keyboard map: the byte a key stores in the message record. A value 0 means
// the key is refused with a beep.

#include <array>
#include <cstdint>

namespace gm::data {

// Indexed by the character code (low byte of the key code) of an ordinary key, 00h-7Fh.
extern const std::array<std::uint8_t, 128> CHARACTER_KEY_MAP;
// Indexed by the scan code (high byte) of an extended key, one whose character code is 00h.
extern const std::array<std::uint8_t, 256> EXTENDED_KEY_MAP;

}  // namespace gm::data
