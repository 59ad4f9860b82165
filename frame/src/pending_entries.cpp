// The menu's items. Those whose screens are not in yet (communications) return at once, and the
// menu is repainted after them.

#include "pending_entries.h"

#include "directories/message_directory.h"
#include "directories/sequence_directory.h"
#include "directories/sequence_transmission.h"
#include "directories/user_graphic_directory.h"

namespace gm::frame {

void messageDirectory() { directories::messageDirectory(); }
void sequenceDirectory() { directories::sequenceDirectory(); }
void userGraphicDirectory() { directories::userGraphicDirectory(); }
void communicationsScreen() {}

}  // namespace gm::frame

namespace gm::comm {

// The transmission is not in this build yet: send immediate refuses, and the directory beeps.
bool sendSequenceNow(store::DirectoryEntry&) { return false; }

}  // namespace gm::comm
