// The named codes of the message record, with the key that enters each in the message editor and
// the name the message markup gives it.

#include "data/message_codes.h"

namespace gm::data {
namespace {

// Keeps one fixed table of the message codes and answers lookups in it by linear search. The three
// functions that take a code share codeOf and pick one field of the row it finds;
// messageCodeOfMarkup searches the other way, from markup name to row. The first match wins, so
// codes and markup names must each stay unique. Results point into static data, so callers may
// keep them and must not free them.
constexpr MessageCode CODES[] = {
    {END_OF_PANEL, "END_OF_PANEL", "Enter", "panel"},
    {END_OF_MESSAGE, "END_OF_MESSAGE", "Ctrl-F10", "end"},
    {TRAVEL_SPEED_1, "TRAVEL_SPEED_1", "Ctrl-H", "travel 1"},
    {TRAVEL_SPEED_2, "TRAVEL_SPEED_2", "Ctrl-J", "travel 2"},
    {TRAVEL_SPEED_3, "TRAVEL_SPEED_3", "Ctrl-K", "travel 3"},
    {TRAVEL_SPEED_4, "TRAVEL_SPEED_4", "Ctrl-L", "travel 4"},
    {EFFECT_SCROLL_UP, "EFFECT_SCROLL_UP", "Ctrl-D", "scroll-up"},
    {EFFECT_SCROLL_DOWN, "EFFECT_SCROLL_DOWN", "Ctrl-F", "scroll-down"},
    {EFFECT_WIPE_IN, "EFFECT_WIPE_IN", "Ctrl-R", "wipe-in"},
    {EFFECT_WIPE_OUT, "EFFECT_WIPE_OUT", "Ctrl-T", "wipe-out"},
    {EFFECT_DOUBLE_WIPE, "EFFECT_DOUBLE_WIPE", "Ctrl-Y", "double-wipe"},
    {EFFECT_WIPE_UP, "EFFECT_WIPE_UP", "Ctrl-A", "wipe-up"},
    {EFFECT_WIPE_DOWN, "EFFECT_WIPE_DOWN", "Ctrl-S", "wipe-down"},
    {EFFECT_FLASH, "EFFECT_FLASH", "Ctrl-Q", "flash"},
    {EFFECT_TYPE_ON, "EFFECT_TYPE_ON", "Ctrl-G", "type-on"},
    {ERASE_ALL, "ERASE_ALL", "Ctrl-F6", "erase"},
    {SHOW_FLUSH_LEFT, "SHOW_FLUSH_LEFT", "Ctrl-Z", "flush-left"},
    {SHOW_FLUSH_RIGHT, "SHOW_FLUSH_RIGHT", "Ctrl-X", "flush-right"},
    {LINE_SELECT_1, "LINE_SELECT_1", "Ctrl-V", "line 1"},
    {LINE_SELECT_2, "LINE_SELECT_2", "Ctrl-B", "line 2"},
    {LINE_SELECT_3, "LINE_SELECT_3", "Ctrl-N", "line 3"},
    {UNIQUE_TOGGLE, "UNIQUE_TOGGLE", "Ctrl-F7", "unique"},
    {WIDE_TOGGLE, "WIDE_TOGGLE", "Ctrl-F9", "wide"},
    {PANEL_MODE, "PANEL_MODE", "Ctrl-F8", "panel-mode"},
    {TIME_FIELD, "TIME_FIELD", "Alt-T", "time"},
    {TEMPERATURE_F, "TEMPERATURE_F", "Alt-F", "temp-f"},
    {TEMPERATURE_C, "TEMPERATURE_C", "Alt-C", "temp-c"},
    {LINE_MOVE_1, "LINE_MOVE_1", "Alt-V", "line-move 1"},
    {LINE_MOVE_2, "LINE_MOVE_2", "Alt-B", "line-move 2"},
    {LINE_MOVE_3, "LINE_MOVE_3", "Alt-N", "line-move 3"},
    {0xA0, "BOLD_DIGIT_0", "Alt-0", "bold 0"},
    {0xA1, "BOLD_DIGIT_1", "Alt-1", "bold 1"},
    {0xA2, "BOLD_DIGIT_2", "Alt-2", "bold 2"},
    {0xA3, "BOLD_DIGIT_3", "Alt-3", "bold 3"},
    {0xA4, "BOLD_DIGIT_4", "Alt-4", "bold 4"},
    {0xA5, "BOLD_DIGIT_5", "Alt-5", "bold 5"},
    {0xA6, "BOLD_DIGIT_6", "Alt-6", "bold 6"},
    {0xA7, "BOLD_DIGIT_7", "Alt-7", "bold 7"},
    {0xA8, "BOLD_DIGIT_8", "Alt-8", "bold 8"},
    {0xA9, "BOLD_DIGIT_9", "Alt-9", "bold 9"},
    {EFFECT_SHUTTER, "EFFECT_SHUTTER", "Tab", "shutter"},
    {EFFECT_BURST, "EFFECT_BURST", "Ctrl-U", "burst"},
    {EFFECT_SPREAD, "EFFECT_SPREAD", "Ctrl-O", "spread"},
    {NUMBER_SIGN, "NUMBER_SIGN", "Ctrl-\\", "number-sign"},
    {EFFECT_SPARKLE, "EFFECT_SPARKLE", "Ctrl-P", "sparkle"},
    {EFFECT_DISSOLVE, "EFFECT_DISSOLVE", "Ctrl-E", "dissolve"},
    {N_TILDE, "N_TILDE", "`", "n-tilde"},
    {BOLD_N_TILDE, "BOLD_N_TILDE", "~", "bold-n-tilde"},
    {SLIM_TOGGLE, "SLIM_TOGGLE", "Alt-F9", "slim"},
};

}  // namespace

// A view of CODES, not a copy. The extern declaration in the header gives this const object
// external linkage; without it, the name would be local to this source file.
const std::span<const MessageCode> MESSAGE_CODES{CODES};

namespace {
// Searches instead of indexing because 0Dh stands first and four values are left out: 95h is at
// index 21, while 95h - 80h + 1 would give 22.
const MessageCode* codeOf(std::uint8_t code) {
    for (const MessageCode& c : CODES)
        if (c.code == code) return &c;
    return nullptr;
}
}  // namespace

// 0Dh gives "END_OF_PANEL"; 94h has no row and gives an empty view.
std::string_view messageCodeName(std::uint8_t code) {
    const MessageCode* c = codeOf(code);
    return c ? c->name : std::string_view{};
}

std::string_view messageCodeMarkup(std::uint8_t code) {
    const MessageCode* c = codeOf(code);
    return c ? c->markup : std::string_view{};
}

// The help page prints this text between angle brackets, so changing a key in the table changes
// its help line too.
std::string_view messageCodeKey(std::uint8_t code) {
    const MessageCode* c = codeOf(code);
    return c ? c->key : std::string_view{};
}

// Case and blanks count: "travel 3" finds the row of 83h, "Travel 3" finds nothing.
const MessageCode* messageCodeOfMarkup(std::string_view markup) {
    for (const MessageCode& c : CODES)
        if (c.markup == markup) return &c;
    return nullptr;
}

}  // namespace gm::data
