#pragma once
// F12 of the graphic editor: SPECIAL USER FONT INPUT SELECTION. Loads the editor's typing font
// from drive B: (a .FNT, or a PSF or BDF font converted on load) or resets the standard font.
// Returns to the editor with its graphics screen as it was. Ctrl-C ends the program.

#include "graphic_library/editor_ports.h"

namespace gm::graphics::library {

void fontScreen(FontInEditor& font);

}  // namespace gm::graphics::library
