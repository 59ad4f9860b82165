#pragma once
// The sign directory: the telephone numbers of signs 1 to 20, 16 blank-padded characters each,
// kept in .\MQ900.PN (the 20 entries in order, 320 bytes, no header).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_types.h"

namespace gm::comm {

inline constexpr std::size_t kSignCount = 20;
inline constexpr std::size_t kSignNumberLength = 16;
inline constexpr std::size_t kSignDirectoryFileSize = kSignCount * kSignNumberLength;
inline constexpr std::string_view kSignDirectoryFileName = ".\\MQ900.PN";

using SignNumberEntry = std::array<char, kSignNumberLength>;

struct SignDirectory {
    std::array<SignNumberEntry, kSignCount> numbers;  // sign 1 first
    SignDirectory() {
        for (auto& n : numbers) n.fill(' ');
    }
    // Entry of sign 1-20.
    SignNumberEntry& entry(int sign) { return numbers[static_cast<std::size_t>(sign - 1)]; }
    const SignNumberEntry& entry(int sign) const {
        return numbers[static_cast<std::size_t>(sign - 1)];
    }
};

// The one program-wide instance; all entries blank at program start.
extern SignDirectory& signDirectory;

// An entry whose first character is a blank has no number.
inline bool entryAssigned(const SignNumberEntry& e) {
    return e[0] != ' ';
}

// What may be dialled of an entry: its characters up to the first blank, without the dashes,
// provided every one of them is a telephone-number character (digits, "@", ",", "-", "W").
// Empty when the entry is unassigned or holds anything else (a file written by another program
// may hold control bytes, which must never reach the modem as commands).
std::string dialableNumber(const SignNumberEntry& e);

// The directory a file's bytes give: entry after entry from the start, a short file filling only
// what it holds (the rest stays unassigned), a long one giving its first 320 bytes.
SignDirectory readSignDirectory(std::span<const std::uint8_t> file);

// Reads .\MQ900.PN over a blank directory: a short file fills only what it holds (the rest stays
// unassigned), a long one gives its first 320 bytes. False when the file does not open: the
// directory is then all unassigned.
bool loadSignDirectoryFile();

// How a save went. With ok() false the previous file is left as it was.
struct SignDirectorySaveResult {
    platform::DosError error = platform::DosError::None;  // of create, write or close
    bool diskFull = false;                                // write took fewer bytes than given
    bool ok() const { return error == platform::DosError::None && !diskFull; }
};

// Creates (or replaces) .\MQ900.PN with normal attributes and writes the 320 bytes. The new file
// takes the old one's place only when every byte was written.
SignDirectorySaveResult saveSignDirectory();

}  // namespace gm::comm
