#pragma once
// The message editor's keyboard map applied to one key: which byte the key stores in the record.

#include <cstdint>

namespace gm::message {

enum class KeyRole {
    Stored,     // `byte` is the record byte the key enters (the entry rules still apply)
    Backspace,  // character 08h without Ctrl: the editor's own Backspace
    Refused,    // the key has no byte: beep
};

struct MappedKey {
    KeyRole role = KeyRole::Refused;
    std::uint8_t byte = 0;
    bool operator==(const MappedKey&) const = default;
};

// `key` is the 16-bit BIOS code (scan code high, character low), `shiftState` the BIOS shift
// flags read with it (bit 2 Ctrl). A character code 00h is looked up by scan code, any other
// character code by character. 08h is Ctrl-H (TRAVEL_SPEED_1) only while Ctrl is held, otherwise
// Backspace. The Esc character and characters 80h and above store nothing. The keys the editor
// handles itself (arrows, Home, End, Ins, Del, F1, F5, Esc, Ctrl-C) are its business before this.
MappedKey mapKey(std::uint16_t key, std::uint8_t shiftState);

// Whether some key of the keyboard map stores `byte` (Esc, which the editor takes first, does
// not). The editor can never write a byte that no key stores.
bool keyStores(std::uint8_t byte);

// The byte the ordinary key of character `ch` (20h-7Eh) stores: itself, a look-alike ("'" for
// the double quote), or 0 when the key is refused.
std::uint8_t storedForCharacter(std::uint8_t ch);

}  // namespace gm::message
