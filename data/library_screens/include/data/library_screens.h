#pragma once
// SPECIAL LIBRARY INPUT SELECTION (F11 of the graphic editor) and SPECIAL USER FONT INPUT
// SELECTION (F12): their screen records, where their dynamic texts go, and those texts (kept
// without the closing "$").

#include <cstdint>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

extern const console::ScreenRecordList LIBRARY_SCREEN;
extern const console::ScreenRecordList FONT_SCREEN;

namespace LibraryPlace {
inline constexpr std::uint8_t kBoxTop = 8, kBoxBottom = 13, kBoxLeft = 25, kBoxRight = 58;
inline constexpr std::uint8_t kDiskRow = 10, kEnterRow = 11, kBoxTextColumn = 27;
// The list: up to 112 stems, 8 a row in fields of 10 columns from row 2, column 1.
inline constexpr std::uint8_t kListRow = 2, kListColumn = 1, kFieldWidth = 10, kPerRow = 8;
inline constexpr int kMostNames = 112;
inline constexpr std::uint8_t kListLastRow = 2 + 112 / 8 - 1;  // row 15
// Questions: the library path, the names to save as and to delete.
inline constexpr std::uint8_t kQuestionRow = 16, kAnswerRow = 17, kQuestionColumn = 15;
// Messages and the replace question.
inline constexpr std::uint8_t kMessageRow = 19, kMessageColumn = 10, kSaveErrorColumn = 5;
}  // namespace LibraryPlace

namespace LibraryColour {
inline constexpr std::uint8_t kList = 0x0E;      // yellow on black, as the painted blank rows
inline constexpr std::uint8_t kSelected = 0x34;  // red on cyan
inline constexpr std::uint8_t kMessage = 0x0C;   // light red, row 19
}  // namespace LibraryColour

// In the box.
extern const std::string_view LIBRARY_DISK_PROMPT;
extern const std::string_view FONT_DISK_PROMPT;
extern const std::string_view PRESS_ENTER_PROMPT;

// Where the files are: drive B: (the drive_b host folder) unless another library path is typed.
extern const std::string_view DEFAULT_LIBRARY_DIRECTORY;  // "B:"
extern const std::string_view LIBRARY_FILE_PATTERN;       // "\*.GRF", after the directory
extern const std::string_view LIBRARY_EXTENSION;          // ".GRF"
extern const std::string_view FONT_DIRECTORY;             // "B:"
extern const std::string_view FONT_EXTENSION;             // ".FNT"
// Bitmap fonts listed after the .FNT files and converted on load.
inline constexpr std::string_view BITMAP_FONT_EXTENSIONS[] = {".PSF", ".BDF"};

extern const std::string_view LIBRARY_PATH_QUESTION;
extern const std::string_view LIBRARY_CURRENT_NAME;
extern const std::string_view LIBRARY_SAVE_AS_QUESTION;
extern const std::string_view LIBRARY_DELETE_QUESTION;

extern const std::string_view INVALID_PATH_MESSAGE;
extern const std::string_view NO_LIBRARY_FILES_MESSAGE;
extern const std::string_view LIBRARY_NOT_FOUND_MESSAGE;
extern const std::string_view LIBRARY_DAMAGED_MESSAGE;
extern const std::string_view LIBRARY_EXISTS_QUESTION;
extern const std::string_view UNABLE_TO_SAVE_MESSAGE;
extern const std::string_view NO_FONT_FILES_MESSAGE;
extern const std::string_view FONT_NOT_FOUND_MESSAGE;
extern const std::string_view FONT_DAMAGED_MESSAGE;

}  // namespace gm::data
