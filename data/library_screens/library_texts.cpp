/*
 * Prompts, file name parts and messages for the library and font screens, where the name parts are
 * made to be joined to a directory or a stem as they stand.
 */
#include "data/library_screens.h"

namespace gm::data {

// Starts at column 27 and ends at column 56, inside the box edge at column 58. A text for the box
// has 31 cells at most before it overwrites that edge.
const std::string_view LIBRARY_DISK_PROMPT = "Place LIBRARY disk in Drive B:";
const std::string_view FONT_DISK_PROMPT = "Place FONT disk in Drive B:";
// The leading spaces bring the words near the middle of the box while the text still starts at
// kBoxTextColumn.
const std::string_view PRESS_ENTER_PROMPT = "        Press <ENTER>";

const std::string_view DEFAULT_LIBRARY_DIRECTORY = "B:";
// Brings its own backslash, written twice for the compiler: "B:" followed by this gives B:\*.GRF.
const std::string_view LIBRARY_FILE_PATTERN = "\\*.GRF";
const std::string_view LIBRARY_EXTENSION = ".GRF";
const std::string_view FONT_DIRECTORY = "B:";
const std::string_view FONT_EXTENSION = ".FNT";

const std::string_view LIBRARY_PATH_QUESTION = "Enter library path - ";
const std::string_view LIBRARY_CURRENT_NAME = "Current name - ";
const std::string_view LIBRARY_SAVE_AS_QUESTION = "Input name to save as - ";
const std::string_view LIBRARY_DELETE_QUESTION = "Input name of Library to be deleted - ";

const std::string_view INVALID_PATH_MESSAGE =
    "**** Invalid path specified, Press any key to continue ****";
const std::string_view NO_LIBRARY_FILES_MESSAGE =
    "**** No Library Files found, Press any key to continue ****";
const std::string_view LIBRARY_NOT_FOUND_MESSAGE =
    "**** Library File not found, Press any key to continue ****";
const std::string_view LIBRARY_DAMAGED_MESSAGE =
    "**** Library File damaged, Press any key to continue ****";
const std::string_view LIBRARY_EXISTS_QUESTION =
    "**** Library file already exists, replace (Y) or N ****";
// The longest message, 67 characters. From kMessageColumn (10) an 80-column row has 70 cells left,
// so a longer wording soon runs over the end.
const std::string_view UNABLE_TO_SAVE_MESSAGE =
    "**** Unable to save, DOS file error, Press any key to continue ****";
const std::string_view NO_FONT_FILES_MESSAGE =
    "**** No Special FONT Files found, Press any key to continue ****";
const std::string_view FONT_NOT_FOUND_MESSAGE =
    "**** FONT File not found, Press any key to continue ****";
const std::string_view FONT_DAMAGED_MESSAGE =
    "**** FONT File damaged, Press any key to continue ****";

}  // namespace gm::data
