// The extended half of the message editor's keyboard map: keys that deliver character code 00h,
// by scan code. Every scan code not listed is refused.

#include "data/keymap.h"

namespace gm::data {
namespace {

struct ExtendedKey {
    std::uint8_t scanCode;
    std::uint8_t stored;
};

constexpr ExtendedKey EXTENDED_KEYS[] = {
    {0x14, 0x9A},  // Alt-T     TIME_FIELD
    {0x21, 0x9B},  // Alt-F     TEMPERATURE_F
    {0x2E, 0x9C},  // Alt-C     TEMPERATURE_C
    {0x2F, 0x9D},  // Alt-V     LINE_MOVE_1
    {0x30, 0x9E},  // Alt-B     LINE_MOVE_2
    {0x31, 0x9F},  // Alt-N     LINE_MOVE_3
    {0x63, 0x8E},  // Ctrl-F6   ERASE_ALL
    {0x64, 0x95},  // Ctrl-F7   UNIQUE_TOGGLE
    {0x65, 0x97},  // Ctrl-F8   PANEL_MODE
    {0x66, 0x96},  // Ctrl-F9   WIDE_TOGGLE
    {0x67, 0x80},  // Ctrl-F10  END_OF_MESSAGE
    {0x70, 0xB3},  // Alt-F9    SLIM_TOGGLE
    {0x78, 0xA1},  // Alt-1     BOLD_DIGIT_1
    {0x79, 0xA2},  // Alt-2
    {0x7A, 0xA3},  // Alt-3
    {0x7B, 0xA4},  // Alt-4
    {0x7C, 0xA5},  // Alt-5
    {0x7D, 0xA6},  // Alt-6
    {0x7E, 0xA7},  // Alt-7
    {0x7F, 0xA8},  // Alt-8
    {0x80, 0xA9},  // Alt-9     BOLD_DIGIT_9
    {0x81, 0xA0},  // Alt-0     BOLD_DIGIT_0
};

constexpr std::array<std::uint8_t, 256> build() {
    std::array<std::uint8_t, 256> map{};
    for (const ExtendedKey& k : EXTENDED_KEYS) map[k.scanCode] = k.stored;
    return map;
}

}  // namespace

const std::array<std::uint8_t, 256> EXTENDED_KEY_MAP = build();

}  // namespace gm::data
