#pragma once
// The screens the graphic editor opens that belong to other parts of the station: each is a
// function linked in when the station is put together. Until a part is there, its function
// declines and the editor sounds the bell.

#include <optional>

namespace gm::graphics {

// "[" and "{": the picture table of contents; the chosen built-in picture 1-100, or nullopt
// when the operator left it without one.
std::optional<int> choosePictureForEditor();

// F10: a camera picture into the editor's current field. True when the capture screen took the
// key (it sounds its own bell, and sets dataChanged when it wrote the field).
bool cameraIntoCurrentField();

// F11 and F12: the library and font screens, which work on graphicEditor and return to the
// editor. False when the screen is not there.
bool libraryScreenForEditor();
bool fontScreenForEditor();

}  // namespace gm::graphics
