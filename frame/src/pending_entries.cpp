// The menu's items, each run to its end; the menu is repainted after them.

#include "pending_entries.h"

#include "comm/communications_screen.h"
#include "directories/message_directory.h"
#include "directories/sequence_directory.h"
#include "directories/user_graphic_directory.h"

namespace gm::frame {

void messageDirectory() {
    directories::messageDirectory();
}
void sequenceDirectory() {
    directories::sequenceDirectory();
}
void userGraphicDirectory() {
    directories::userGraphicDirectory();
}
void communicationsScreen() {
    comm::communicationsScreen();
}

}  // namespace gm::frame
