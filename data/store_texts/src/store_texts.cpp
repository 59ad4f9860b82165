// The data store's texts and the RAMDISK-full box.

#include "store_texts/store_texts.h"

namespace gm::data {

using namespace std::string_view_literals;

// The extern declarations in the included header give these const objects external linkage;
// without them namespace-scope const would keep the names local to this source.
const std::string_view MESSAGE_LIMIT_TEXT = ".... maximum number of messages loaded";
const std::string_view SEQUENCE_LIMIT_TEXT = ".... maximum number of sequences loaded";
const std::string_view GRAPHIC_LIMIT_TEXT = ".... maximum number of graphics loaded";
// Starts with its own CR LF, so it can be printed straight after a limit text, which ends without
// a line break.
const std::string_view LIMIT_PROMPT_TEXT =
    "\r\n----- "
    " Press any key to continue ";

// Ends in a blank and no line break, so that the kind printed next completes the same line.
const std::string_view RAMDISK_END_TEXT = "\a\r\nERROR - End of RAMDISK encountered ";
const std::string_view RAMDISK_END_MESSAGE_KIND = "(.aMESSAGE)";
const std::string_view RAMDISK_END_GRAPHIC_KIND = "(USER GRAPHICS)";
// The leading CR LF ends the line that the kind left open.
const std::string_view RAMDISK_END_PROMPT_TEXT = "\r\n   Press <CR> to continue or CTRL-C to QUIT";

// The four disk errors carry neither a line break nor a "$", so their length comes from the
// string_view alone.
const std::string_view DISK_OPEN_ERROR_TEXT = "!!! ERROR on disk file open";
const std::string_view DISK_WRITE_ERROR_TEXT = "!!! ERROR on disk file write";
const std::string_view DISK_FULL_ERROR_TEXT = "!!! ERROR disk full";
const std::string_view DISK_CLOSE_ERROR_TEXT = "!!! ERROR on disk file close";
// The line break between an error and this prompt is part of the prompt text itself.
const std::string_view DISK_ERROR_PROMPT_TEXT = "\r\n---- Press any key -----";

// CP437 double-line frame: C9h top left, CDh horizontal, BBh top right, BAh sides, C8h and BCh
// bottom corners.
const std::array<console::ScreenRecord, 5> RAMDISK_FULL_BOX{{
    {9, 19, 15, 9,
     "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB"sv},
    {10, 19, 15, 9, "\xBA    INSUFFICIENT RAMDISK STORAGE AREA   \xBA"sv},
    {11, 19, 15, 9, "\xBA       Press <CR> to continue or        \xBA"sv},
    {12, 19, 15, 9, "\xBA             CTRL-C to QUIT             \xBA"sv},
    {13, 19, 15, 9,
     "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC"sv},
}};

}  // namespace gm::data
