#pragma once
// Host keys of the window as BIOS key codes. Keys that type a character are taken from SDL's text
// input, so that the host's keyboard layout decides the character; keys with Ctrl or Alt, and keys
// that type nothing, are taken from the key press by name (platform::keyByName).

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace gm::sdl {

struct KeyPress {
    enum class Kind {
        Stroke,  // `stroke` is the key
        Text,    // the character arrives as text input
        None,    // no BIOS code (a modifier alone, Ctrl-1, ...)
    };
    Kind kind = Kind::None;
    platform::KeyStroke stroke;
};

// The BIOS shift flags for SDL modifier state `mod`.
std::uint8_t shiftFlagsFor(std::uint16_t mod);

// What a key press of `key` with modifiers `mod` gives. The stroke's shift flags are those of
// `mod`.
KeyPress translateKeyPress(SDL_Keycode key, std::uint16_t mod);

// The keystrokes that type UTF-8 `text` (one per character): printable ASCII with its scan code,
// other characters of code page 437 with scan code 0, the rest dropped.
std::vector<platform::KeyStroke> strokesForText(std::string_view text, std::uint8_t shiftFlags);

}  // namespace gm::sdl
