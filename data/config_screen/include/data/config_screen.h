#pragma once
// The SYSTEM CONFIGURATION screen: its record list, where its fields and prompts sit, and its
// console texts (kept without the closing "$").

#include <array>
#include <cstdint>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

// Colours of the screen (foregrounds on black).
namespace ConfigColour {
inline constexpr std::uint8_t kField = 14;         // yellow
inline constexpr std::uint8_t kFieldEditing = 12;  // light red
}  // namespace ConfigColour

extern const console::ScreenRecordList CONFIG_SCREEN;

// One editable field: its first cell and its width.
struct FieldPlace {
    std::uint8_t row, column, width;
};

namespace ConfigField {
inline constexpr FieldPlace kSalesOrder{4, 21, 6};
inline constexpr std::array<FieldPlace, 3> kCustomer{{{6, 12, 32}, {7, 12, 32}, {8, 12, 32}}};
inline constexpr std::array<FieldPlace, 3> kInstaller{{{10, 12, 32}, {11, 12, 32}, {12, 12, 32}}};
inline constexpr FieldPlace kLength{14, 25, 3};
inline constexpr FieldPlace kLineCount{14, 43, 1};
inline constexpr FieldPlace kMode{14, 53, 6};
inline constexpr FieldPlace kModel{14, 69, 5};
inline constexpr FieldPlace kLink{16, 16, 60};
}  // namespace ConfigField

// The prompt line (light magenta) and the message line (light red).
inline constexpr std::uint8_t CONFIG_PROMPT_ROW = 19;
inline constexpr std::uint8_t CONFIG_PROMPT_COLUMN = 5;
inline constexpr std::uint8_t CONFIG_MESSAGE_ROW = 21;
inline constexpr std::uint8_t CONFIG_MESSAGE_COLUMN = 10;
// Where start-up says it goes on after the screen (on the prompt line).
inline constexpr std::uint8_t LOAD_CONTINUING_ROW = 19;
inline constexpr std::uint8_t LOAD_CONTINUING_COLUMN = 10;

extern const std::string_view MODE_PROMPT;
extern const std::string_view MODEL_PROMPT;
extern const std::string_view LINK_PROMPT;
extern const std::string_view NO_CONFIG_FILE_TEXT;
extern const std::string_view LOAD_CONTINUING_TEXT;
extern const std::string_view UPDATING_CONFIG_TEXT;
// A save that could not write the file; followed by the reason and CONFIG_NOT_SAVED_TAIL.
extern const std::string_view CONFIG_NOT_SAVED_TEXT;
extern const std::string_view CONFIG_NOT_SAVED_TAIL;
extern const std::string_view DISK_FULL_REASON;
extern const std::string_view ACCESS_DENIED_REASON;
extern const std::string_view DOS_ERROR_REASON;  // followed by the DOS error number

}  // namespace gm::data
