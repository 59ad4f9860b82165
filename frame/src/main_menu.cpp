// The main control menu: one function key, one item; the menu is repainted after each.

#include "frame/main_menu.h"

#include "config/configuration.h"
#include "console/console.h"
#include "console/program_state.h"
#include "frame/startup.h"
#include "frame/system_screens.h"
#include "pending_entries.h"
#include "screens/main_menu_screens.h"

namespace gm::frame {

namespace {

namespace Key = console::Key;

enum class After { Repaint, Refused };

// Step 3 of the loop: the item of `key`, or Refused for a key that has none.
After runMenuKey(std::uint16_t key) {
    switch (key) {
        case Key::F1:
            if (std::optional<std::uint16_t> passed = showHelpScreen()) return runMenuKey(*passed);
            return After::Repaint;
        case Key::F2: messageDirectory(); return After::Repaint;
        case Key::F3: sequenceDirectory(); return After::Repaint;
        case Key::F4: userGraphicDirectory(); return After::Repaint;
        case Key::F5: communicationsScreen(); return After::Repaint;
        case Key::F6: systemAudit(); return After::Repaint;
        case Key::F8: runConfigurationItem(&config::configurationScreen); return After::Repaint;
        case Key::F9: systemDateTime(); return After::Repaint;
        case Key::F10: quitProgram();
        case Key::F7:  // unassigned: refused like any other key
        default: return After::Refused;
    }
}

}  // namespace

void runConfigurationItem(void (*screen)()) {
    dataChanged = kFlagClear;
    screen();
    if (isSet(dataChanged)) setUpLinkAndShowLogo();
}

void mainMenuLoop() {
    for (;;) {
        console::paintScreen(data::MAIN_MENU_SCREEN);
        while (runMenuKey(console::readKey()) == After::Refused) console::beepAndFlush();
    }
}

}  // namespace gm::frame
