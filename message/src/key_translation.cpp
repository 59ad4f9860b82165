#include "message/key_translation.h"

#include "data/keymap.h"

namespace gm::message {

namespace {
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kCtrlHeld = 0x04;  // BIOS shift flags, bit 2
}  // namespace

MappedKey mapKey(std::uint16_t key, std::uint8_t shiftState) {
    const auto ch = static_cast<std::uint8_t>(key & 0xFF);
    const auto scan = static_cast<std::uint8_t>(key >> 8);
    if (ch == kBackspace && (shiftState & kCtrlHeld) == 0) return {KeyRole::Backspace, 0};
    // The map keeps 1Bh for Esc, which the editor takes first; Esc with another scan code
    // (Ctrl-[) would otherwise store a byte no record may hold.
    if (ch == kEsc || ch >= data::CHARACTER_KEY_MAP.size()) return {};
    std::uint8_t stored = ch == 0 ? data::EXTENDED_KEY_MAP[scan] : data::CHARACTER_KEY_MAP[ch];
    if (stored == 0) return {};
    return {KeyRole::Stored, stored};
}

bool keyStores(std::uint8_t byte) {
    if (byte == 0 || byte == kEsc) return false;
    for (std::uint8_t stored : data::CHARACTER_KEY_MAP)
        if (stored == byte) return true;
    for (std::uint8_t stored : data::EXTENDED_KEY_MAP)
        if (stored == byte) return true;
    return false;
}

std::uint8_t storedForCharacter(std::uint8_t ch) {
    return ch < data::CHARACTER_KEY_MAP.size() ? data::CHARACTER_KEY_MAP[ch] : 0;
}

}  // namespace gm::message
