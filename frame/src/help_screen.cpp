/*
 * Shows the help page and turns the key that ends it into a result, so the caller can run a passed
 * key without a second key press.
 */
#include "console/console.h"
#include "frame/main_menu.h"
#include "screens/main_menu_screens.h"
#include "texts/startup_texts.h"

namespace gm::frame {

std::optional<std::uint16_t> showHelpScreen() {
    console::paintScreen(data::HELP_SCREEN);
    console::setCursor(24, 0);
    console::printText(data::VERSION_TEXT);
    for (;;) {
        std::uint16_t key = console::readKey();
        if (key == console::Key::F1) continue;
        if (console::charOf(key) == 0x00) return key;
        console::beepAndFlush();
        return std::nullopt;
    }
}

}  // namespace gm::frame
