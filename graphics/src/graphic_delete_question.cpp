/*
 * Puts a question before deleteGraphic runs; a slot whose header is not defined only beeps. The
 * result's first value tells whether the question was put.
 */
#include "graphics/graphic_delete_question.h"

#include "console/console.h"
#include "data/graphic_texts.h"
#include "graphics/graphic_store.h"

namespace gm::graphics {

DeleteRequest askToDeleteGraphic(int slot) {
    if (!graphicHeader(slot).defined()) {
        console::beepAndFlush();
        return {false, GraphicFileStatus::Done, false};
    }
    console::setCursor(data::GRAPHIC_DELETE_ROW, data::GRAPHIC_DELETE_COLUMN);
    // A refused deletion also carries Done, so the last value is what tells it from a finished
    // one.
    if (!console::confirm(data::GRAPHIC_DELETE_QUESTION))
        return {true, GraphicFileStatus::Done, false};
    const GraphicFileStatus status = deleteGraphic(slot);
    return {true, status, status == GraphicFileStatus::Done};
}

}  // namespace gm::graphics
