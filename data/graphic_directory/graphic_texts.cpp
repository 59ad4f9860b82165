/*
 * Wording for the delete question and for each way a save or delete can fail, kept apart from the
 * rows and columns declared in the header.
 */
#include "data/graphic_texts.h"

namespace gm::data {

// From column 10 its 48 characters end at column 57; the closing space keeps an answer at column
// 58 clear of the question mark.
const std::string_view GRAPHIC_DELETE_QUESTION = "DELETE SELECTED ITEM ... Are you sure (Y or N)? ";

const std::string_view GRAPHIC_NO_PICTURES_DIRECTORY =
    "!!! ERROR - no .\\pictures directory - graphic NOT saved";
const std::string_view GRAPHIC_OUT_OF_LIMITS =
    "!!! ERROR - graphic size out of limits - graphic NOT saved";
const std::string_view GRAPHIC_FILE_OPEN_ERROR =
    "!!! ERROR on disk file open - graphic NOT saved, old file kept";
const std::string_view GRAPHIC_FILE_WRITE_ERROR =
    "!!! ERROR on disk file write - graphic NOT saved, old file kept";
const std::string_view GRAPHIC_DISK_FULL = "!!! ERROR disk full - graphic NOT saved, old file kept";
const std::string_view GRAPHIC_FILE_CLOSE_ERROR =
    "!!! ERROR on disk file close - graphic NOT saved, old file kept";
const std::string_view GRAPHIC_FILE_DELETE_ERROR =
    "!!! ERROR on disk file delete - graphic NOT deleted";

}  // namespace gm::data
