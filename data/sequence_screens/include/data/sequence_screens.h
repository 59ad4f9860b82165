#pragma once
// The MESSAGE SEQUENCING directory and the SEQUENCE EDITING screen: their record lists and their
// console texts (kept without the closing "$").

#include <cstdint>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

extern const console::ScreenRecordList SEQUENCE_DIRECTORY_SCREEN;
extern const console::ScreenRecordList SEQUENCE_EDITING_SCREEN;

// The four fields of the editing screen. Each is a run of screen cells in reading order (the
// field record): DATE, TIME and SIGN have a margin cell, the editable cells and one spare cell;
// MESSAGES starts with its editable cells and has two spare cells. Editable cells: length - 2.
struct SequenceField {
    std::uint8_t row;
    std::uint8_t column;
    std::uint16_t recordLength;
    std::uint8_t margin;  // cells before the first editable one
};
inline constexpr SequenceField SEQUENCE_FIELDS[4] = {
    {4, 19, 7, 1},    // DATE, editable columns 20-24
    {6, 19, 7, 1},    // TIME, editable columns 20-24
    {8, 19, 4, 1},    // SIGN, editable columns 20-21
    {16, 0, 320, 0},  // MESSAGES, rows 16-19 up to column 77
};
inline constexpr std::uint8_t SELECTED_FIELD_ATTRIBUTE = 0x0C;  // light red on black
inline constexpr std::uint8_t FIELD_ATTRIBUTE = 0x0E;           // yellow on black

// The editor's notices and questions, all on the status line (row 21).
inline constexpr std::uint8_t SEQUENCE_ERROR_COLUMN = 20;
inline constexpr std::string_view SEQUENCE_ERROR_PREFIX = "*** ERROR - ";
inline constexpr std::string_view INVALID_DATE_TEXT = "INVALID DATE ***";
inline constexpr std::string_view INVALID_TIME_TEXT = "INVALID TIME ***";
inline constexpr std::string_view INVALID_SIGN_TEXT = "INVALID SIGN ***";
inline constexpr std::string_view INVALID_MESSAGES_TEXT = "UNDEFINED OR INVALID MESSAGE DATA ****";
inline constexpr std::string_view DUPLICATE_QUESTION =
    "--- Duplicate table entry found, DELETE (Y) or N ?   ";

// Row 0 of the list of current messages shown over the top of the editing screen.
inline constexpr std::string_view CURRENT_MESSAGES_TITLE =
    "                      ---------- CURRENT MESSAGES ----------";
inline constexpr std::uint8_t CURRENT_MESSAGES_TITLE_ATTRIBUTE = 0x02;  // green on black
inline constexpr std::uint8_t CURRENT_MESSAGES_ATTRIBUTE = 0x0A;        // light green on black

}  // namespace gm::data
