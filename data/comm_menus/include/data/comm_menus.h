#pragma once
// The communications screens: MODEM COMMUNICATIONS with the sign directory, SERIAL
// COMMUNICATIONS, the connected screen and its functions. Texts without the closing "$".

#include <array>
#include <cstdint>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

extern const console::ScreenRecordList MODEM_COMMUNICATIONS_SCREEN;
extern const console::ScreenRecordList SERIAL_COMMUNICATIONS_SCREEN;

// Where directory entry k (1-20) is shown: rows 6-15, column 18 for 1-10, column 52 for 11-20.
// The highlight covers the entry and the cell before it.
namespace SignEntryPlace {
inline constexpr std::uint8_t kFirstRow = 6;
inline constexpr std::uint8_t kLeftColumn = 18;
inline constexpr std::uint8_t kRightColumn = 52;
inline constexpr std::uint8_t kPerColumn = 10;
inline constexpr std::uint8_t kHighlightCells = 17;
}  // namespace SignEntryPlace

namespace SignEntryColour {
inline constexpr std::uint8_t kNormal = 0x0E;       // yellow
inline constexpr std::uint8_t kHighlighted = 0xA0;  // black on light green
inline constexpr std::uint8_t kEditing = 0x0C;      // light red
}  // namespace SignEntryColour

extern const std::string_view UNASSIGNED_ENTRY_TEXT;  // 16 characters

// Rows of the communications screens.
inline constexpr std::uint8_t COMM_CALLING_ROW = 19;
inline constexpr std::uint8_t COMM_STATUS_ROW = 21;

inline constexpr std::uint8_t SIGN_DELETE_COLUMN = 15;
extern const std::string_view SIGN_DELETE_QUESTION;
// At row 21, column 0, followed by the reason, until the next key.
extern const std::string_view SIGN_DIRECTORY_NOT_SAVED_TEXT;
extern const std::string_view SIGN_DIRECTORY_DISK_FULL_REASON;
extern const std::string_view SIGN_DIRECTORY_ACCESS_DENIED_REASON;
extern const std::string_view SIGN_DIRECTORY_DOS_ERROR_REASON;  // followed by the DOS error number

// The sign number question of the serial screen and the transmission screens, at row 3,
// column 5, followed by two backspaces.
inline constexpr std::uint8_t SIGN_QUESTION_ROW = 3;
inline constexpr std::uint8_t SIGN_QUESTION_COLUMN = 5;
extern const std::string_view SIGN_NUMBER_QUESTION;
extern const std::string_view NO_PHONE_NUMBER_TEXT;
extern const std::string_view CALLING_SIGN_TEXT;  // followed by the sign number

// The connected screen (page 1).
extern const std::string_view LINK_ESTABLISHED_TEXT;  // then mm/dd/yy, LINK_AT_TEXT, hh:mm
extern const std::string_view LINK_AT_TEXT;
extern const std::string_view SIGN_STATUS_PREFIX;  // "Sign ", then the 75-character status
inline constexpr std::uint8_t CONNECTED_MENU_FIRST_ROW = 6;
extern const std::array<std::string_view, 10> CONNECTED_MENU_LINES;  // indented by 10 blanks
// The work area: rows 17-23 cleared in cyan, texts at row 17, column 20.
inline constexpr std::uint8_t WORK_AREA_ROW = 17;
inline constexpr std::uint8_t WORK_AREA_COLUMN = 20;
inline constexpr std::uint16_t WORK_AREA_CELLS = 559;
inline constexpr std::uint8_t WORK_AREA_ATTRIBUTE = 0x03;
// The connected page's cells outside its coloured rows.
inline constexpr std::uint8_t CONNECTED_PAGE_ATTRIBUTE = 0x07;
extern const std::string_view UPDATING_STATUS_TEXT;
extern const std::string_view REQUESTING_TABLE_TEXT;
extern const std::string_view LINK_FAILURE_TEXT;  // row 21, column 0 of page 0

// Colours laid on page 1 when a link comes up.
namespace ConnectedColour {
inline constexpr std::uint8_t kTitle = 0x04;   // row 0, 75 columns: red
inline constexpr std::uint8_t kStatus = 0x03;  // rows 2-4: cyan
inline constexpr std::uint8_t kMenu = 0x02;    // rows 6-15: green
inline constexpr std::uint8_t kPrompt = 0x04;  // row 21: red
}  // namespace ConnectedColour

// The table viewer (page 2, brown on black).
inline constexpr std::uint8_t TABLE_VIEWER_ATTRIBUTE = 0x06;
inline constexpr std::uint8_t TABLE_LINES_PER_PAGE = 20;
inline constexpr std::uint8_t TABLE_FOOTER_ROW = 22;
inline constexpr std::uint8_t TABLE_FOOTER_COLUMN = 10;
extern const std::string_view TABLE_MORE_FOOTER;
extern const std::string_view TABLE_END_FOOTER;

// Set clock and temperature offset, at row 17, column 5.
inline constexpr std::uint8_t OFFSET_QUESTION_ROW = 17;
inline constexpr std::uint8_t OFFSET_QUESTION_COLUMN = 5;
extern const std::string_view TIME_OFFSET_QUESTION;
extern const std::string_view TEMPERATURE_OFFSET_QUESTION;

// SPECIAL USER FUNCTIONS (page 2, yellow), from row 0.
inline constexpr std::uint8_t SPECIAL_PAGE_ATTRIBUTE = 0x0E;
extern const std::array<std::string_view, 9> SPECIAL_USER_LINES;  // the count field after line 4
inline constexpr std::size_t SPECIAL_COUNT_LINE = 4;
inline constexpr std::uint8_t PRESET_QUESTION_ROW = 15;
inline constexpr std::uint8_t PRESET_QUESTION_COLUMN = 10;
extern const std::string_view PRESET_COUNT_QUESTION;

// The clear menu, from row 17, column 10, one line a row.
inline constexpr std::uint8_t CLEAR_MENU_COLUMN = 10;
extern const std::array<std::string_view, 7> CLEAR_MENU_LINES;

// Transmission: progress texts in the work area (row 17, column 20).
extern const std::string_view CLEARING_SEQUENCES_TEXT;
extern const std::string_view CLEARING_MESSAGES_TEXT;
extern const std::string_view LOADING_MESSAGE_TEXT;  // then the name in double quotes
extern const std::string_view LOADING_SEQUENCE_TEXT;
extern const std::string_view ACTIVATING_CHECKER_TEXT;
extern const std::string_view VERIFYING_GRAPHICS_TEXT;
extern const std::string_view LOADING_GRAPHIC_TEXT;   // then the three-digit number
extern const std::string_view CLEARING_GRAPHIC_TEXT;  // then the three-digit number
// The warnings, on rows set to WARNING_ATTRIBUTE.
inline constexpr std::uint8_t WARNING_ATTRIBUTE = 0x9F;  // blinking bright white on blue
inline constexpr std::uint8_t MESSAGE_WARNING_ROW = 21, MESSAGE_WARNING_COLUMN = 3;
extern const std::string_view MESSAGE_WARNING_TEXT;    // then "\"NAME\""
extern const std::string_view MESSAGE_WARNING_IN_SEQ;  // then the schedule
inline constexpr std::uint8_t MESSAGE_WARNING_KEY_ROW = 23, MESSAGE_WARNING_KEY_COLUMN = 13;
extern const std::string_view MESSAGE_WARNING_KEY_TEXT;  // followed by a BEL
inline constexpr std::uint8_t GRAPHIC_WARNING_ROW = 21, GRAPHIC_WARNING_COLUMN = 5;
extern const std::string_view GRAPHIC_WARNING_TEXT;  // then the three-digit number
extern const std::string_view GRAPHIC_WARNING_TAIL;  // followed by a BEL

// Send immediate: the transmission screen.
extern const std::string_view MESSAGE_TRANSMISSION_TITLE;
extern const std::string_view SEQUENCE_TRANSMISSION_TITLE;
inline constexpr std::uint8_t TRANSMISSION_TITLE_ROW = 1, TRANSMISSION_TITLE_COLUMN = 25;
inline constexpr std::uint8_t TRANSMISSION_NOTE_ROW = 5, TRANSMISSION_NOTE_COLUMN = 10;
inline constexpr std::uint8_t RETRY_ROW = 10, RETRY_COLUMN = 10;
extern const std::string_view INVALID_SIGN_NUMBER_TEXT;
extern const std::string_view RETRY_QUESTION;

}  // namespace gm::data
