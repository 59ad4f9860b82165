#pragma once
// Main menu F5: the communications screen of the configured link kind. MODEM COMMUNICATIONS
// (linkKind "T" or "P") shows and edits the sign directory and connects to the highlighted sign;
// SERIAL COMMUNICATIONS (linkKind "S") asks for sign 1 or 2. A connection leads to the connected
// menu; every way out of it comes back here. Runs until ESC.

#include <cstdint>
#include <string>

#include "comm/protocol.h"

namespace gm::comm {

// What the communications screens keep between their steps (one instance, program-wide).
struct CommMenuState {
    int selectedSign = 1;           // the highlighted directory entry, 1-20
    int linkedSign = 0;             // the sign of the link that is up (or was last), 1-20
    std::string linkTime;           // "Link established mm/dd/yy at hh:mm"
    bool firstStatusShown = false;  // the connected screen has been shown once for this link
    bool noteOnStatusRow = false;   // row 21 holds a note that the next key clears
    // The status lines of the link, kept from one refresh to the next (an error report leaves
    // the second line as it was).
    StatusLines statusLines;
};
extern CommMenuState& commMenus;

void communicationsScreen();

}  // namespace gm::comm
