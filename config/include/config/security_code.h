#pragma once
// The security code lock: \PSWD.GMQ in the root of the current drive switches it on. The file
// holds the code's Argon2id hash string (always longer than 13 bytes); an older file of 0-13
// bytes holds the code itself. Both are read; only the hash is written. Besides the stored code
// the lock opens to the installation's master code (9 characters), of which the station knows
// only the hash (host setting master_code_hash). No code ever reaches the screen: each typed
// character is echoed as "*".

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gm::config {

inline constexpr std::size_t kSecurityCodeMax = 13;
inline constexpr std::size_t kMasterCodeLength = 9;
inline constexpr int kSecurityAttempts = 3;

struct SecurityEntry {
    std::array<char, kSecurityCodeMax> characters{};
    std::size_t length = 0;
    std::string_view text() const { return {characters.data(), length}; }
};

enum class SecurityEntryEnd { Enter, Escape, Removal };

// Whether `code` opens the lock of a security file holding `file`: the hash string's code when the
// file is longer than 13 bytes, otherwise the file's bytes themselves.
bool codeOpensSecurityFile(std::string_view code, std::span<const std::uint8_t> file);

// Reads an entry from the BIOS keyboard: characters from 20h upwards (at most 13, each echoed as
// "*", a 14th beeps), Backspace takes the last one back (beeps when there is none), Enter and ESC
// end it, Ctrl-C ends the program, other control characters beep. Ctrl-P on an empty entry
// deletes the security file and ends as Removal when `removalAllowed`; otherwise (and after a
// character) it beeps.
SecurityEntryEnd readSecurityEntry(SecurityEntry& entry, bool removalAllowed);

// Start-up: returns when there is no security file or the operator gave the code or the master
// code; otherwise (three wrong codes, ESC, or a file that cannot be read) prints "Security
// termination" and ends the program with the security-refusal status. Waits a second after each
// wrong code. Ctrl-P only beeps here: removing the lock is for maintenance, past the lock.
void checkSecurityCode();

// Configuration screen Alt-P: sets (1-13 characters), keeps (Enter alone, ESC) or removes
// (Ctrl-P on an empty entry) the code. The caller paints its screen again.
void securityMaintenance();

// The master code's hash string; empty: there is no master code.
void setMasterCodeHash(std::string hash);
extern std::string& masterCodeHash;  // the station's (assembly/station_state.h)

}  // namespace gm::config
