#pragma once
// USER DEFINED GRAPHICS (F4 of the main menu): the 100 user graphic numbers 101-200, ten a page,
// each row painted from the graphic table. Enter and F2 hand the selected number to the graphic
// editor, F4 asks to delete its graphic, ESC returns to the main menu.

#include <cstdint>

namespace gm::directories {

// The selected place 0-99 (number selectedGraphic + 101), while the list is shown.
extern std::uint16_t& selectedGraphic;
// The place handed to the graphic editor and given back by it.
extern std::uint16_t& editorGraphic;

// Paints the list with place 0 selected and runs its keys until ESC.
void userGraphicDirectory();

}  // namespace gm::directories
