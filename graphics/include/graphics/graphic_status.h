#pragma once
// How a save or delete of a user graphic ended, and its report on the status line.

#include <string_view>

namespace gm::graphics {

enum class GraphicFileStatus {
    Done,
    NoRoom,               // the RAMDISK-full box was shown; nothing changed
    NoPicturesDirectory,  // .\pictures cannot be entered; nothing written, nothing changed
    OutOfLimits,          // slot outside 0-99 or shape outside the limits; nothing changed
    OpenFailed,           // the file could not be created; the old file and graphic are kept
    WriteFailed,          // the write failed; the old file and graphic are kept
    DiskFull,             // fewer bytes were written; the old file and graphic are kept
    CloseFailed,          // the file was not put in place; the old file and graphic are kept
    DeleteFailed,         // the file could not be removed; the graphic is kept
};

// The status-line text of a failure; empty for Done and NoRoom (the RAMDISK-full box is its own
// report).
std::string_view graphicStatusText(GraphicFileStatus status);

// Prints the text of a failure at row 21, column 0 over a cleared status line, with the bell.
// Nothing for Done and NoRoom.
void showGraphicStatus(GraphicFileStatus status);

}  // namespace gm::graphics
