#pragma once
// The data store's own texts and its one screen: the loaders' limit and RAMDISK-full messages,
// the disk-error texts of a save, and the INSUFFICIENT RAMDISK STORAGE AREA box. Texts are shown
// through DOS console output as they stand (CP437, without the closing "$").

#include <array>
#include <string_view>

#include "screen_record/screen_record.h"

namespace gm::data {

// Shown when a further file is found after the last free entry was filled.
extern const std::string_view MESSAGE_LIMIT_TEXT;   // ".... maximum number of messages loaded"
extern const std::string_view SEQUENCE_LIMIT_TEXT;  // ".... maximum number of sequences loaded"
extern const std::string_view GRAPHIC_LIMIT_TEXT;   // ".... maximum number of graphics loaded"
// Follows the limit text: CR LF "----- " " Press any key to continue ".
extern const std::string_view LIMIT_PROMPT_TEXT;

// No free block while a record is loaded: BEL CR LF "ERROR - End of RAMDISK encountered ", then
// the kind, then CR LF and the prompt.
extern const std::string_view RAMDISK_END_TEXT;
extern const std::string_view RAMDISK_END_MESSAGE_KIND;  // "(.aMESSAGE)", messages and sequences
extern const std::string_view RAMDISK_END_GRAPHIC_KIND;  // "(USER GRAPHICS)"
extern const std::string_view RAMDISK_END_PROMPT_TEXT;

// A record file could not be written; each is followed by CR LF and DISK_ERROR_PROMPT_TEXT.
extern const std::string_view DISK_OPEN_ERROR_TEXT;
extern const std::string_view DISK_WRITE_ERROR_TEXT;
extern const std::string_view DISK_FULL_ERROR_TEXT;
extern const std::string_view DISK_CLOSE_ERROR_TEXT;
extern const std::string_view DISK_ERROR_PROMPT_TEXT;

// White on blue, rows 9-13 from column 19.
extern const std::array<console::ScreenRecord, 5> RAMDISK_FULL_BOX;

}  // namespace gm::data
