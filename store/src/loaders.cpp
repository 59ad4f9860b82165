// Placeholder until the data store lands: nothing is loaded.

#include "store/loaders.h"

namespace gm::store {

void clearRamDisk() {}
void resetAllocationPosition() {}
void loadSequences() {}
void loadMessages() {}
void loadUserGraphics() {}

}  // namespace gm::store
