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
inline bool isSet(FlagByte f) { return f != kFlagClear; }

// Set by /D: numbered start-up steps, module locations, screens painted with the display on.
extern FlagByte diagnosticMode;
// An edit changed something (set by the field editors, cleared by ESC in them).
extern FlagByte dataChanged;
extern FlagByte mousePresent;
extern std::uint16_t primaryPort;    // 2F8h, 3F8h with /1
extern std::uint16_t secondaryPort;  // 3E8h, 0 with /1
extern std::uint16_t modemDivisor;   // 30h (2400 baud), 60h with /S
extern std::uint16_t directDivisor;  // 0Ch (9600 baud), 60h with /S
extern std::uint8_t keyboardReadFunction;  // 10h, 00h with /K
extern std::uint16_t graphicKeyA;          // 8500h (F11), 5700h with /K
extern std::uint16_t graphicKeyB;          // 8600h (F12), 5800h with /K

// The vectors found at start-up, put back by restoreVectorsAndExit.
extern pc::Handler savedTickVector;
extern pc::Handler savedCtrlCVector;
extern bool tickServiceInstalled;
extern bool ctrlCHandlerInstalled;

// Hangs up a modem link; installed by the communication code, a no-op until then and on direct
// RS232 installations (the hook itself looks at linkKind). quitProgram and internalError call it
// when it is set.
extern void (*hangUpHook)();

// The status the program returns to DOS (and to the host shell).
namespace ExitStatus {
inline constexpr int kQuit = 0;
inline constexpr int kInternalError = 70;     // internalError, any code
inline constexpr int kSecurityRefusal = 77;  // the security code check refused the operator
}  // namespace ExitStatus

// Every setting and flag above back to its value at program load (the vectors as not taken over;
// hangUpHook is left alone), and the console state cleared. The start-up sequence runs this first
// so that a station started twice in one process starts the same way.
void resetProgramState();

}  // namespace gm
