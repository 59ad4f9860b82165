// The menu's items. Those whose screens are not in yet (security code, sequences) return at
// once, and the menu is repainted after them.

#include "pending_entries.h"

#include "comm/communications_screen.h"
#include "directories/message_directory.h"
#include "directories/user_graphic_directory.h"

namespace gm::frame {

void checkSecurityCode() {}
void messageDirectory() { directories::messageDirectory(); }
void sequenceDirectory() {}
void userGraphicDirectory() { directories::userGraphicDirectory(); }
void communicationsScreen() { comm::communicationsScreen(); }

}  // namespace gm::frame
