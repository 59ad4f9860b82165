#pragma once
// F4 of the USER DEFINED GRAPHICS list: the delete question for the selected graphic.

#include "graphics/graphic_status.h"

namespace gm::graphics {

struct DeleteRequest {
    bool asked;                // false: the slot was empty and only the bell sounded
    GraphicFileStatus status;  // Done when deleted or when the operator said no
    bool deleted;
};

// An empty slot: the bell, nothing else. Otherwise "DELETE SELECTED ITEM ... Are you sure (Y or
// N)? " at row 21, column 10; Y or y echoes "Y" and deletes the graphic (deleteGraphic); N, n or
// ESC keeps it; other keys beep and are read again (Ctrl-C ends the program).
DeleteRequest askToDeleteGraphic(int slot);

}  // namespace gm::graphics
