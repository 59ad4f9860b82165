#pragma once
// The graphic editor, entered from the USER DEFINED GRAPHICS list with a slot 0-99. It always
// returns to the list; the configured sign lines and length are as they were on entry.

#include "graphics/graphic_status.h"

namespace gm::graphics {

// Enter or F2 on the list. An empty slot asks the size (unless the sign has one line) and opens
// the editing screen on a new graphic; a defined slot is previewed until Esc (back) or F2 (edit).
// Returns how a save ended (Done also when nothing was saved).
GraphicFileStatus editGraphic(int slot);

}  // namespace gm::graphics
