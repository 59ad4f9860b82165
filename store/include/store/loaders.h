#pragma once
// Start-up loading of the working directories into the RAMDISK and the three sorted tables.
// Start-up clears the store and resets its position once, then loads sequences, messages and
// user graphics in that order, each from its directory below the current one. A missing
// directory loads nothing; a full table shows the limit text and waits for a key; a full store
// drops the item being loaded, shows the RAMDISK error and waits, and that kind stops loading.

namespace gm::store {

void clearRamDisk();
void resetAllocationPosition();
// .\SEQUENCE\*.S?? into the sequence table, sorted, its first entry marked.
void loadSequences();
// .\MESSAGE\*.MSG into the message table, sorted, its first entry marked.
void loadMessages();
// .\pictures\USER???.PIX into the graphic table by number (101-200).
void loadUserGraphics();

}  // namespace gm::store
