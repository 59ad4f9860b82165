// Placeholders until the security code, the directory screens, the communications screens and
// the audit and date/time screens are in: each returns at once, and the menu is repainted after
// it.

#include "pending_entries.h"

namespace gm::frame {

void checkSecurityCode() {}
void messageDirectory() {}
void sequenceDirectory() {}
void userGraphicDirectory() {}
void communicationsScreen() {}
void systemAudit() {}
void systemDateTime() {}

}  // namespace gm::frame
