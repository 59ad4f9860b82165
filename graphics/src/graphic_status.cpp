/*
 * Turns the result of a graphic operation into a message on the status line, followed by a beep.
 * Results without a text leave the screen as it is and make no sound.
 */
#include "graphics/graphic_status.h"

#include "console/console.h"
#include "data/graphic_texts.h"

namespace gm::graphics {

std::string_view graphicStatusText(GraphicFileStatus status) {
    switch (status) {
        case GraphicFileStatus::Done:
        // NoRoom is silent here just like Done, so a caller cannot tell the two apart by the text.
        case GraphicFileStatus::NoRoom: return {};
        case GraphicFileStatus::NoPicturesDirectory: return data::GRAPHIC_NO_PICTURES_DIRECTORY;
        case GraphicFileStatus::OutOfLimits: return data::GRAPHIC_OUT_OF_LIMITS;
        case GraphicFileStatus::OpenFailed: return data::GRAPHIC_FILE_OPEN_ERROR;
        case GraphicFileStatus::WriteFailed: return data::GRAPHIC_FILE_WRITE_ERROR;
        case GraphicFileStatus::DiskFull: return data::GRAPHIC_DISK_FULL;
        case GraphicFileStatus::CloseFailed: return data::GRAPHIC_FILE_CLOSE_ERROR;
        case GraphicFileStatus::DeleteFailed: return data::GRAPHIC_FILE_DELETE_ERROR;
    }
    // Reached by a value that no case names; it is treated as having no text.
    return {};
}

void showGraphicStatus(GraphicFileStatus status) {
    const std::string_view text = graphicStatusText(status);
    // Must come before clearStatusLine, or a result without a text would wipe what the line shows.
    if (text.empty()) return;
    console::clearStatusLine();
    console::setCursor(data::GRAPHIC_STATUS_ROW, 0);
    console::printText(text);
    console::beepAndFlush();
}

}  // namespace gm::graphics
