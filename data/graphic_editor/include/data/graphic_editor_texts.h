#pragma once
// The graphic editor's texts in the graphics screen's 40-column text grid, with their places.

#include <array>
#include <cstdint>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

struct TextPlace {
    std::uint8_t row;
    std::uint8_t column;
};

// Colours of the palette (1 green, 2 red, 3 brown).
inline constexpr std::uint8_t GRAPHIC_LABEL_COLOUR = 3;
inline constexpr std::uint8_t GRAPHIC_VALUE_COLOUR = 1;
inline constexpr std::uint8_t GRAPHIC_SUMMARY_COLOUR = 3;
inline constexpr std::uint8_t GRAPHIC_PROMPT_COLOUR = 2;

// Status texts: each label is followed directly by its value.
inline constexpr TextPlace FIELD_NUMBER_PLACE = {10, 0};
inline constexpr TextPlace CURSOR_ROW_PLACE = {10, 18};
inline constexpr TextPlace CURSOR_COLUMN_PLACE = {10, 27};
inline constexpr TextPlace SPEED_PLACE = {12, 0};
inline constexpr TextPlace SIZE_PLACE = {12, 18};
inline constexpr TextPlace MODE_PLACE = {14, 0};
inline constexpr TextPlace INSERT_PLACE = {16, 0};
inline constexpr TextPlace FONT_PLACE = {16, 18};
extern const std::string_view FIELD_NUMBER_LABEL;           // "FIELD NUMBER - "
extern const std::string_view CURSOR_ROW_LABEL;             // "ROW - "
extern const std::string_view CURSOR_COLUMN_LABEL;          // "COLUMN - "
extern const std::string_view SPEED_LABEL;                  // "SPEED - "
extern const std::string_view SIZE_LABEL;                   // "SIZE - "
extern const std::string_view SIZE_TIMES;                   // "x " between fields and length
extern const std::string_view MODE_LABEL;                   // "MODE - "
extern const std::array<std::string_view, 3> MODE_TEXTS;    // NORMAL, SLIM, WIDE
extern const std::string_view INSERT_LABEL;                 // "INSERT - "
extern const std::array<std::string_view, 3> INSERT_TEXTS;  // CHAR, UNIQ, PIX
extern const std::string_view FONT_LABEL;                   // "FONT - "
extern const std::string_view STANDARD_FONT_NAME;           // "STANDARD"

// The key summary, rows 18-24 from column 0.
inline constexpr std::uint8_t KEY_SUMMARY_ROW = 18;
extern const std::array<std::string_view, 7> KEY_SUMMARY;

// The size question for an empty slot, at row 16, column 12.
inline constexpr TextPlace SIZE_QUESTION_PLACE = {16, 12};
extern const std::string_view SIZE_QUESTION_TWO_LINES;
extern const std::string_view SIZE_QUESTION_THREE_LINES;

// The preview of a defined slot.
inline constexpr TextPlace PREVIEW_NUMBER_PLACE = {8, 6};
inline constexpr TextPlace PREVIEW_SELECT_PLACE = {11, 6};
extern const std::string_view PREVIEW_NUMBER_LABEL;  // "User graphic number - "
extern const std::array<std::string_view, 3> PREVIEW_SELECT_LINES;

// The name question of a save.
inline constexpr TextPlace OLD_NAME_PLACE = {12, 18};
inline constexpr TextPlace NEW_NAME_PLACE = {14, 18};
inline constexpr std::uint8_t NEW_NAME_INPUT_COLUMN = 24;
extern const std::string_view OLD_NAME_LABEL;  // "Old - "
extern const std::string_view NEW_NAME_LABEL;  // "New -          "

// F1: the PIX EDIT KEY FUNCTIONS text screen.
extern const console::ScreenRecordList PIX_EDIT_HELP_SCREEN;

}  // namespace gm::data
