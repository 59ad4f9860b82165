// The named codes of the message record, with the key that enters each in the message editor.

#include "data/message_codes.h"

namespace gm::data {
namespace {

// Holds the table of named message codes and answers two kinds of question from it. The exported
// span hands out the whole array for listing, while messageCodeName scans the same array for one
// value, so a row added here reaches both. Rows stand in ascending code order because the header
// promises that order to readers of the span; the name lookup itself works in any order. Names and
// keys are views of string literals, so they stay valid for the whole run.
constexpr MessageCode CODES[] = {
    {END_OF_PANEL, "END_OF_PANEL", "Enter"},
    {END_OF_MESSAGE, "END_OF_MESSAGE", "Ctrl-F10"},
    {TRAVEL_SPEED_1, "TRAVEL_SPEED_1", "Ctrl-H"},
    {TRAVEL_SPEED_2, "TRAVEL_SPEED_2", "Ctrl-J"},
    {TRAVEL_SPEED_3, "TRAVEL_SPEED_3", "Ctrl-K"},
    {TRAVEL_SPEED_4, "TRAVEL_SPEED_4", "Ctrl-L"},
    {EFFECT_SCROLL_UP, "EFFECT_SCROLL_UP", "Ctrl-D"},
    {EFFECT_SCROLL_DOWN, "EFFECT_SCROLL_DOWN", "Ctrl-F"},
    {EFFECT_WIPE_IN, "EFFECT_WIPE_IN", "Ctrl-R"},
    {EFFECT_WIPE_OUT, "EFFECT_WIPE_OUT", "Ctrl-T"},
    {EFFECT_DOUBLE_WIPE, "EFFECT_DOUBLE_WIPE", "Ctrl-Y"},
    {EFFECT_WIPE_UP, "EFFECT_WIPE_UP", "Ctrl-A"},
    {EFFECT_WIPE_DOWN, "EFFECT_WIPE_DOWN", "Ctrl-S"},
    {EFFECT_FLASH, "EFFECT_FLASH", "Ctrl-Q"},
    {EFFECT_TYPE_ON, "EFFECT_TYPE_ON", "Ctrl-G"},
    {ERASE_ALL, "ERASE_ALL", "Ctrl-F6"},
    {SHOW_FLUSH_LEFT, "SHOW_FLUSH_LEFT", "Ctrl-Z"},
    {SHOW_FLUSH_RIGHT, "SHOW_FLUSH_RIGHT", "Ctrl-X"},
    {LINE_SELECT_1, "LINE_SELECT_1", "Ctrl-V"},
    {LINE_SELECT_2, "LINE_SELECT_2", "Ctrl-B"},
    {LINE_SELECT_3, "LINE_SELECT_3", "Ctrl-N"},
    {UNIQUE_TOGGLE, "UNIQUE_TOGGLE", "Ctrl-F7"},
    {WIDE_TOGGLE, "WIDE_TOGGLE", "Ctrl-F9"},
    {PANEL_MODE, "PANEL_MODE", "Ctrl-F8"},
    {TIME_FIELD, "TIME_FIELD", "Alt-T"},
    {TEMPERATURE_F, "TEMPERATURE_F", "Alt-F"},
    {TEMPERATURE_C, "TEMPERATURE_C", "Alt-C"},
    {LINE_MOVE_1, "LINE_MOVE_1", "Alt-V"},
    {LINE_MOVE_2, "LINE_MOVE_2", "Alt-B"},
    {LINE_MOVE_3, "LINE_MOVE_3", "Alt-N"},
    {0xA0, "BOLD_DIGIT_0", "Alt-0"},
    {0xA1, "BOLD_DIGIT_1", "Alt-1"},
    {0xA2, "BOLD_DIGIT_2", "Alt-2"},
    {0xA3, "BOLD_DIGIT_3", "Alt-3"},
    {0xA4, "BOLD_DIGIT_4", "Alt-4"},
    {0xA5, "BOLD_DIGIT_5", "Alt-5"},
    {0xA6, "BOLD_DIGIT_6", "Alt-6"},
    {0xA7, "BOLD_DIGIT_7", "Alt-7"},
    {0xA8, "BOLD_DIGIT_8", "Alt-8"},
    {0xA9, "BOLD_DIGIT_9", "Alt-9"},
    {EFFECT_SHUTTER, "EFFECT_SHUTTER", "Tab"},
    {EFFECT_BURST, "EFFECT_BURST", "Ctrl-U"},
    {EFFECT_SPREAD, "EFFECT_SPREAD", "Ctrl-O"},
    {NUMBER_SIGN, "NUMBER_SIGN", "Ctrl-\\"},
    {EFFECT_SPARKLE, "EFFECT_SPARKLE", "Ctrl-P"},
    {EFFECT_DISSOLVE, "EFFECT_DISSOLVE", "Ctrl-E"},
    {N_TILDE, "N_TILDE", "`"},
    {BOLD_N_TILDE, "BOLD_N_TILDE", "~"},
    {SLIM_TOGGLE, "SLIM_TOGGLE", "Alt-F9"},
};

}  // namespace

// The length comes from the array, so it follows added rows. The extern declaration in the header
// gives this const object external linkage; without it the name would be local to this file.
const std::span<const MessageCode> MESSAGE_CODES{CODES};

// Walks the table until a code matches: A3h stops at "BOLD_DIGIT_3", while 94h has no row and
// gives an empty view.
std::string_view messageCodeName(std::uint8_t code) {
    for (const MessageCode& c : CODES) {
        if (c.code == code) return c.name;
    }
    // Test the result with empty(); a default view has a null data pointer, so it must not be used
    // as a C string.
    return {};
}

}  // namespace gm::data
