#pragma once
// Program-wide settings and flags that every screen may read: set at start-up from the command
// tail, or by the field editors.

#include <cstdint>

#include "platform/pc.h"

namespace gm {

// Every yes/no state of the program: 7Fh set, 00h clear.
using FlagByte = std::uint8_t;
inline constexpr FlagByte kFlagSet = 0x7F;
inline constexpr FlagByte kFlagClear = 0x00;
inline bool isSet(FlagByte f) {
    return f != kFlagClear;
}

// The program's yes/no states, port and key settings and the vectors it took over, each at its
// value at program load. One instance, in the station's state (assembly/station_state.h); the
// names below are references to its members.
struct ProgramFlags {
    // Set by /D: numbered start-up steps, module locations, screens painted with the display on.
    FlagByte diagnosticMode = kFlagClear;
    // An edit changed something (set by the field editors, cleared by ESC in them).
    FlagByte dataChanged = kFlagClear;
    FlagByte mousePresent = kFlagClear;
    std::uint16_t primaryPort = 0x2F8;         // 3F8h with /1
    std::uint16_t secondaryPort = 0x3E8;       // 0 with /1
    std::uint16_t modemDivisor = 0x30;         // 2400 baud; 60h with /S
    std::uint16_t directDivisor = 0x0C;        // 9600 baud; 60h with /S
    std::uint8_t keyboardReadFunction = 0x10;  // 00h with /K
    std::uint16_t graphicKeyA = 0x8500;        // F11; 5700h with /K
    std::uint16_t graphicKeyB = 0x8600;        // F12; 5800h with /K
    // The vectors found at start-up, put back by restoreVectorsAndExit.
    pc::Handler savedTickVector = nullptr;
    pc::Handler savedCtrlCVector = nullptr;
    bool tickServiceInstalled = false;
    bool ctrlCHandlerInstalled = false;
};

extern ProgramFlags& programFlags;
extern FlagByte& diagnosticMode;
extern FlagByte& dataChanged;
extern FlagByte& mousePresent;
extern std::uint16_t& primaryPort;
extern std::uint16_t& secondaryPort;
extern std::uint16_t& modemDivisor;
extern std::uint16_t& directDivisor;
extern std::uint8_t& keyboardReadFunction;
extern std::uint16_t& graphicKeyA;
extern std::uint16_t& graphicKeyB;
extern pc::Handler& savedTickVector;
extern pc::Handler& savedCtrlCVector;
extern bool& tickServiceInstalled;
extern bool& ctrlCHandlerInstalled;

// Hangs up a modem link: nothing on direct RS232 installations or while no link is up. Made where
// the station is put together (assembly/src/station_links.cpp); quitProgram and internalError
// call it.
void hangUpLink();

// The status the program returns to DOS (and to the host shell).
namespace ExitStatus {
inline constexpr int kQuit = 0;
inline constexpr int kInternalError = 70;  // internalError, any code
inline constexpr int kDiskError = 74;      // a disk error stopped the program (quitAfterDiskError)
inline constexpr int kSecurityRefusal = 77;  // the security code check refused the operator
}  // namespace ExitStatus

// Every setting and flag above back to its value at program load (the vectors as not taken over),
// and the console state cleared. The start-up sequence runs this first
// so that a station started twice in one process starts the same way.
void resetProgramState();

}  // namespace gm
