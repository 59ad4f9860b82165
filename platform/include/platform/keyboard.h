#pragma once
// The BIOS keyboard: a queue of 16-bit key codes (scan code high, character low) exactly as a PC
// BIOS with an enhanced keyboard delivers them, and the shift flags.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace gm::platform {

// Bits of the BIOS shift flags byte.
namespace ShiftBits {
inline constexpr std::uint8_t kRightShift = 0x01;
inline constexpr std::uint8_t kLeftShift = 0x02;
inline constexpr std::uint8_t kCtrl = 0x04;
inline constexpr std::uint8_t kAlt = 0x08;
inline constexpr std::uint8_t kScrollLock = 0x10;
inline constexpr std::uint8_t kNumLock = 0x20;
inline constexpr std::uint8_t kCapsLock = 0x40;
inline constexpr std::uint8_t kInsert = 0x80;
}  // namespace ShiftBits

struct KeyStroke {
    std::uint16_t code = 0;
    std::uint8_t shiftFlags = 0;  // modifiers held when the key was struck
    bool operator==(const KeyStroke&) const = default;
};

// The BIOS code for a key name as the key scripts write it: "F1".."F12", "Enter", "Esc", "Tab",
// "Backspace", "Space", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins",
// "Del", or one printable character, each with optional "Shift-", "Ctrl-", "Alt-" prefixes.
// A single upper-case letter or shifted punctuation mark is typed with Shift held.
std::optional<KeyStroke> keyByName(std::string_view name);
// The keystroke that types one printable ASCII character (20h-7Eh), Shift held where needed.
std::optional<KeyStroke> keyForCharacter(char c);

class Keyboard {
  public:
    // The BIOS buffer holds 15 keys; a key struck when it is full is lost (and the BIOS beeps).
    static constexpr std::size_t kCapacity = 15;

    // Adds a key from the front-end; false when the buffer was full. While the keyboard interrupt
    // is masked the key waits before the buffer instead, until release().
    bool push(KeyStroke key);
    // IRQ 1 masked at the interrupt controller: keys struck meanwhile wait, in order.
    void hold() { held_ = true; }
    // IRQ 1 unmasked: the waiting keys enter the buffer (those that find it full are lost).
    void release();
    bool empty() const { return queue_.empty(); }
    std::optional<KeyStroke> peek() const;
    // Removes the first key. Without a live keyboard (scripts, terminals) its modifiers become the
    // shift flags, as if held until the next key; with one, the flags stay what it last reported.
    KeyStroke pop();
    void flush() { queue_.clear(); }

    std::uint8_t shiftFlags() const { return shiftFlags_; }
    // Front-ends with a live keyboard report modifier changes here.
    void setShiftFlags(std::uint8_t flags) {
        shiftFlags_ = flags;
        live_ = true;
    }

  private:
    std::deque<KeyStroke> queue_;
    std::deque<KeyStroke> waiting_;
    bool held_ = false;
    std::uint8_t shiftFlags_ = 0;
    bool live_ = false;
};

}  // namespace gm::platform
