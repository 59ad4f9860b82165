/*
 * Runs start-up once, then hands control to the menu loop for good.
 */
#include "frame/station.h"

#include "frame/main_menu.h"
#include "frame/startup.h"

namespace gm::frame {

void runStation(std::string_view commandTail) {
    runStartUp(commandTail);
    mainMenuLoop();
}

}  // namespace gm::frame
