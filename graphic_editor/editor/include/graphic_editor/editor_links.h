#pragma once
// The screens the graphic editor opens that belong to other parts of the station: each is a
// function linked in when the station is put together (assembly/src/station_links.cpp).

#include <optional>

namespace gm::graphics {

// "[" and "{": the picture table of contents; the chosen built-in picture 1-100, or nullopt
// when the operator left it without one.
std::optional<int> choosePictureForEditor();

// F10: a camera picture into the editor's current field (the capture sounds its own bell, and
// sets dataChanged when it wrote the field).
void cameraIntoCurrentField();

// F11 and F12: the library and font screens, which work on graphicEditor and return to the
// editor.
void libraryScreenForEditor();
void fontScreenForEditor();

}  // namespace gm::graphics
