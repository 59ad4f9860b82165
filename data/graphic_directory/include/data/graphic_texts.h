#pragma once
// Console texts of the user graphic save and delete (kept without the closing "$").

#include <cstdint>
#include <string_view>

namespace gm::data {

// The delete question of the graphic list, at row 21, column 10.
inline constexpr std::uint8_t GRAPHIC_DELETE_ROW = 21;
inline constexpr std::uint8_t GRAPHIC_DELETE_COLUMN = 10;
extern const std::string_view GRAPHIC_DELETE_QUESTION;

// Status-line texts (row 21, column 0) when a graphic could not be saved or deleted; the graphic
// in the table is then as it was, and so is its old file (a new file is put in place only when it
// was written completely).
inline constexpr std::uint8_t GRAPHIC_STATUS_ROW = 21;
extern const std::string_view GRAPHIC_NO_PICTURES_DIRECTORY;
extern const std::string_view GRAPHIC_OUT_OF_LIMITS;
extern const std::string_view GRAPHIC_FILE_OPEN_ERROR;
extern const std::string_view GRAPHIC_FILE_WRITE_ERROR;
extern const std::string_view GRAPHIC_DISK_FULL;
extern const std::string_view GRAPHIC_FILE_CLOSE_ERROR;
extern const std::string_view GRAPHIC_FILE_DELETE_ERROR;

}  // namespace gm::data
