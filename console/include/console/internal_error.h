#pragma once
// The fatal stop for a state no module can continue from.

#include <cstdint>

namespace gm {

// Codes of INTERNAL_ERROR_TEXTS (1-7).
namespace InternalError {
inline constexpr int kFlagNotFoundDelete = 1;    // MEDITOR - 1
inline constexpr int kExistingFileNotFound = 2;  // SSECTION - 2
inline constexpr int kTableSearchOverflow = 3;   // MSGSTORE - 3
inline constexpr int kFlagNotFoundInsert = 4;    // MEDITOR - 4
inline constexpr int kInvalidModemResponse = 5;  // COMMLINK - 5
inline constexpr int kModemEchoMismatch = 6;     // COMMLINK - 6
inline constexpr int kNoDialTone = 7;            // COMMLINK - 7
}  // namespace InternalError

// Shows the value at the top left (four hex digits) and the code's text, hangs up a modem link
// (hangUpLink) and ends the program through restoreVectorsAndExit with
// ExitStatus::kInternalError. Nothing is saved. Never returns.
[[noreturn]] void internalError(int code, std::uint16_t value);

}  // namespace gm
