#pragma once
// The note of a run without a screen that the station's security code stopped: no one at a
// command line can type the code, so the run ends at start-up with kSecurityRefusal.

#include <string_view>

namespace gm::app {

// Writes the note to stderr when `programStatus` is the security refusal; `consequence` ("nothing
// written", "no sign called") follows it after a semicolon when not empty.
void noteLockedStation(int programStatus, std::string_view consequence);

}  // namespace gm::app
