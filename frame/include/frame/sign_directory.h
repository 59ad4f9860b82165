#pragma once
// The sign directory: the telephone numbers of signs 1 to 20, 16 blank-padded characters each,
// kept in .\MQ900.PN (the 20 entries in order, 320 bytes, no header).

#include <array>
#include <cstddef>

namespace gm::frame {

inline constexpr std::size_t kSignCount = 20;
inline constexpr std::size_t kSignNumberLength = 16;
inline constexpr std::size_t kSignDirectoryFileSize = kSignCount * kSignNumberLength;

struct SignDirectory {
    std::array<std::array<char, kSignNumberLength>, kSignCount> numbers;  // sign 1 first
    SignDirectory() {
        for (auto& n : numbers) n.fill(' ');
    }
};

// The one program-wide instance; all entries blank at program start.
extern SignDirectory& signDirectory;

// Reads up to 320 bytes of .\MQ900.PN over the directory. False when the file does not open.
bool loadSignDirectoryFile();

}  // namespace gm::frame
