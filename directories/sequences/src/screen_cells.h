#pragma once
// The text screen's cells (page 0) by their number in reading order, row * 80 + column: the
// sequence editor keeps its values there and reads them back when it saves.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/pc.h"

namespace gm::directories::cells {

inline constexpr std::size_t kColumns = 80;

inline std::size_t number(std::uint8_t row, std::uint8_t column) {
    return row * kColumns + column;
}
inline bios::CursorPos position(std::size_t cell) {
    return {static_cast<std::uint8_t>(cell / kColumns), static_cast<std::uint8_t>(cell % kColumns)};
}

inline std::uint8_t character(std::size_t cell) {
    return bios::peekVideo(cell * 2);
}
inline std::uint8_t attribute(std::size_t cell) {
    return bios::peekVideo(cell * 2 + 1);
}
inline void setCharacter(std::size_t cell, std::uint8_t ch) {
    bios::pokeVideo(cell * 2, ch);
}
inline void set(std::size_t cell, std::uint8_t ch, std::uint8_t attr) {
    bios::pokeVideo(cell * 2, ch);
    bios::pokeVideo(cell * 2 + 1, attr);
}

// The characters of `count` cells from `first`.
inline std::vector<std::uint8_t> characters(std::size_t first, std::size_t count) {
    std::vector<std::uint8_t> out(count);
    for (std::size_t k = 0; k < count; ++k) out[k] = character(first + k);
    return out;
}

// Writes `text` from `first` on, keeping the cells' colours. No byte acts as a control, so any
// byte of a file from outside shows as its glyph.
inline void writeKeepingColour(std::size_t first, std::span<const std::uint8_t> text) {
    for (std::size_t k = 0; k < text.size(); ++k) setCharacter(first + k, text[k]);
}
inline void writeKeepingColour(std::size_t first, std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k)
        setCharacter(first + k, static_cast<std::uint8_t>(text[k]));
}

}  // namespace gm::directories::cells
