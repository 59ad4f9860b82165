#pragma once
// F11 of the graphic editor: SPECIAL LIBRARY INPUT SELECTION. Loads the graphic in the editor
// from a .GRF library file, saves it to one, or deletes library files; by default on drive B:,
// or in a directory typed after Alt-L. Returns to the editor with its graphics screen as it was.
// The graphic changes only by a successful load. Ctrl-C ends the program.

#include "graphic_library/editor_ports.h"

namespace gm::graphics::library {

void libraryScreen(GraphicInEditor& editor);

}  // namespace gm::graphics::library
