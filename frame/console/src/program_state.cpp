/*
 * Holds the program-wide settings and flags with their load-time values, and a reset that restores
 * them. Those values stand both in the initialisers and in resetProgramState(), so a change to one
 * needs the same change in the other.
 */
#include "console/program_state.h"

#include "console/console.h"

namespace gm {

FlagByte diagnosticMode = kFlagClear;
FlagByte dataChanged = kFlagClear;
FlagByte mousePresent = kFlagClear;
std::uint16_t primaryPort = 0x2F8;
std::uint16_t secondaryPort = 0x3E8;
std::uint16_t modemDivisor = 0x30;
std::uint16_t directDivisor = 0x0C;
std::uint8_t keyboardReadFunction = 0x10;
std::uint16_t graphicKeyA = 0x8500;
std::uint16_t graphicKeyB = 0x8600;

pc::Handler savedTickVector = nullptr;
pc::Handler savedCtrlCVector = nullptr;
bool tickServiceInstalled = false;
bool ctrlCHandlerInstalled = false;

void (*hangUpHook)() = nullptr;

void resetProgramState() {
    diagnosticMode = kFlagClear;
    dataChanged = kFlagClear;
    mousePresent = kFlagClear;
    primaryPort = 0x2F8;
    secondaryPort = 0x3E8;
    modemDivisor = 0x30;
    directDivisor = 0x0C;
    keyboardReadFunction = 0x10;
    graphicKeyA = 0x8500;
    graphicKeyB = 0x8600;
    // This only forgets the saved vectors and restores none, so the reset must run before any are
    // taken over.
    savedTickVector = nullptr;
    savedCtrlCVector = nullptr;
    tickServiceInstalled = false;
    ctrlCHandlerInstalled = false;
    console::console = console::ConsoleState{};
}

}  // namespace gm
