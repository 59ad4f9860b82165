#pragma once
// Start-up loading of the working directories into the RAMDISK and the three sorted tables.

namespace gm::store {

void clearRamDisk();
void resetAllocationPosition();
void loadSequences();
void loadMessages();
void loadUserGraphics();

}  // namespace gm::store
