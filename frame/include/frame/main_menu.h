#pragma once
// The main control menu, the program's outermost loop, and its help screen.

#include <cstdint>
#include <optional>

namespace gm::frame {

// Paints MAIN_MENU_SCREEN and runs the item of each function key F1-F10 until F10 quits; every
// other key (F7 too) beeps. Never returns.
[[noreturn]] void mainMenuLoop();

// F1. Paints HELP_SCREEN with the version and waits: F1 is ignored; a key with a character beeps
// and returns nullopt (the menu is repainted); any other extended key is returned for the menu to
// handle as its own, with the help screen still shown.
std::optional<std::uint16_t> showHelpScreen();

// F8: clears dataChanged and runs `screen` (the configuration screen); when it returns with
// dataChanged set (a save), the link is set up again and the logo shown, as at start-up.
void runConfigurationItem(void (*screen)());

}  // namespace gm::frame
