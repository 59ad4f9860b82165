#pragma once
// Send immediate of one sequence, as the sequence directory's F9 asks for it. The transmission
// defines it; the station is linked with that definition when it is put together.

#include "store/directory_entry.h"

namespace gm::comm {

// Sends the sequence of `entry` (the directory's selected entry) to its own sign. False at once
// when the directory on screen is not the sequence directory (the caller beeps); otherwise the
// sequence transmission screen runs to its end and the result is true (the caller enters its
// directory afresh).
bool sendSequenceNow(store::DirectoryEntry& entry);

}  // namespace gm::comm
