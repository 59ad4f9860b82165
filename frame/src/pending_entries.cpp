<<<<<<< HEAD
// The menu's items. Those whose screens are not in yet (security code, sequences, audit and
// date/time) return at once, and the menu is repainted after them.
=======
// The menu's items. Those whose screens are not in yet (security code, sequences, communications)
// return at once, and the menu is repainted after them.
>>>>>>> main

#include "pending_entries.h"

#include "comm/communications_screen.h"
#include "directories/message_directory.h"
#include "directories/user_graphic_directory.h"

namespace gm::frame {

void checkSecurityCode() {}
void messageDirectory() { directories::messageDirectory(); }
void sequenceDirectory() {}
void userGraphicDirectory() { directories::userGraphicDirectory(); }
<<<<<<< HEAD
void communicationsScreen() { comm::communicationsScreen(); }
void systemAudit() {}
void systemDateTime() {}
=======
void communicationsScreen() {}
>>>>>>> main

}  // namespace gm::frame
