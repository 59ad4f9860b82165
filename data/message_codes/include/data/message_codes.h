#pragma once
// The byte values a message record holds besides characters: the panel end, the end code and the
// control codes 80h-B3h, each with its name, the editor key that enters it and its name in the
// message markup (message/markup.h).

#include <cstdint>
#include <span>
#include <string_view>

namespace gm::data {

inline constexpr std::uint8_t END_OF_PANEL = 0x0D;
inline constexpr std::uint8_t END_OF_MESSAGE = 0x80;
inline constexpr std::uint8_t TRAVEL_SPEED_1 = 0x81;  // slowest
inline constexpr std::uint8_t TRAVEL_SPEED_2 = 0x82;
inline constexpr std::uint8_t TRAVEL_SPEED_3 = 0x83;
inline constexpr std::uint8_t TRAVEL_SPEED_4 = 0x84;  // fastest
inline constexpr std::uint8_t EFFECT_SCROLL_UP = 0x85;
inline constexpr std::uint8_t EFFECT_SCROLL_DOWN = 0x86;
inline constexpr std::uint8_t EFFECT_WIPE_IN = 0x87;
inline constexpr std::uint8_t EFFECT_WIPE_OUT = 0x88;
inline constexpr std::uint8_t EFFECT_DOUBLE_WIPE = 0x89;
inline constexpr std::uint8_t EFFECT_WIPE_UP = 0x8A;
inline constexpr std::uint8_t EFFECT_WIPE_DOWN = 0x8B;
inline constexpr std::uint8_t EFFECT_FLASH = 0x8C;
inline constexpr std::uint8_t EFFECT_TYPE_ON = 0x8D;
inline constexpr std::uint8_t ERASE_ALL = 0x8E;
inline constexpr std::uint8_t SHOW_FLUSH_LEFT = 0x8F;
inline constexpr std::uint8_t SHOW_FLUSH_RIGHT = 0x90;
inline constexpr std::uint8_t LINE_SELECT_1 = 0x91;
inline constexpr std::uint8_t LINE_SELECT_2 = 0x92;
inline constexpr std::uint8_t LINE_SELECT_3 = 0x93;
inline constexpr std::uint8_t UNIQUE_TOGGLE = 0x95;
inline constexpr std::uint8_t WIDE_TOGGLE = 0x96;
inline constexpr std::uint8_t PANEL_MODE = 0x97;
inline constexpr std::uint8_t TIME_FIELD = 0x9A;
inline constexpr std::uint8_t TEMPERATURE_F = 0x9B;
inline constexpr std::uint8_t TEMPERATURE_C = 0x9C;
inline constexpr std::uint8_t LINE_MOVE_1 = 0x9D;
inline constexpr std::uint8_t LINE_MOVE_2 = 0x9E;
inline constexpr std::uint8_t LINE_MOVE_3 = 0x9F;
inline constexpr std::uint8_t BOLD_DIGIT_0 = 0xA0;  // BOLD_DIGIT_0 + d for digit d
inline constexpr std::uint8_t BOLD_DIGIT_9 = 0xA9;
inline constexpr std::uint8_t EFFECT_SHUTTER = 0xAA;
inline constexpr std::uint8_t EFFECT_BURST = 0xAB;
inline constexpr std::uint8_t EFFECT_SPREAD = 0xAC;
inline constexpr std::uint8_t NUMBER_SIGN = 0xAD;
inline constexpr std::uint8_t EFFECT_SPARKLE = 0xAE;
inline constexpr std::uint8_t EFFECT_DISSOLVE = 0xAF;
inline constexpr std::uint8_t N_TILDE = 0xB1;
inline constexpr std::uint8_t BOLD_N_TILDE = 0xB2;
inline constexpr std::uint8_t SLIM_TOGGLE = 0xB3;

// Picture references: "[" opens, "]" closes, "," separates two numbers. A reader takes "{" and
// "}" as brackets too; the editor never stores them.
inline constexpr std::uint8_t PICTURE_OPEN = '[';
inline constexpr std::uint8_t PICTURE_CLOSE = ']';
inline constexpr std::uint8_t PICTURE_OPEN_ALT = '{';
inline constexpr std::uint8_t PICTURE_CLOSE_ALT = '}';
inline constexpr std::uint8_t PICTURE_SEPARATOR = ',';

struct MessageCode {
    std::uint8_t code;
    std::string_view name;
    std::string_view key;     // the editor key that enters it
    std::string_view markup;  // short, lower case: "panel", "travel 3", "wipe-in", "bold 7"
};

// Every named code, in code order: END_OF_PANEL, then 80h-B3h without the four values that are
// never stored as codes (94h and B0h are unused, 98h and 99h are editor marks only).
extern const std::span<const MessageCode> MESSAGE_CODES;

// The name of a code, or an empty view for a value without one.
std::string_view messageCodeName(std::uint8_t code);
// The same for its markup name and its key.
std::string_view messageCodeMarkup(std::uint8_t code);
std::string_view messageCodeKey(std::uint8_t code);
// The code whose markup name is `markup` exactly, or nullptr.
const MessageCode* messageCodeOfMarkup(std::string_view markup);

}  // namespace gm::data
