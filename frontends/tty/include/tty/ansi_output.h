#pragma once
// The bytes that bring a terminal from one TermScreen to the next: only changed cells are written,
// at the terminal's top-left 80x25, with SGR colours and the cursor placed, shown or hidden.

#include <string>

#include "tty/terminal_screen.h"

namespace gm::tty {

enum class ColourDepth {
    Sixteen,     // SGR 30-37, 90-97 and 40-47, 100-107
    TrueColour,  // SGR 38;2 and 48;2 with the CGA card's own colours
};

// `shown` is what the terminal shows now, nullptr when unknown (everything is written).
std::string drawScreen(const TermScreen* shown, const TermScreen& next, ColourDepth depth);

// The SGR parameters for CGA colours `fg` on `bg`, e.g. "96;40".
std::string sgrColours(std::uint8_t fg, std::uint8_t bg, ColourDepth depth);

}  // namespace gm::tty
