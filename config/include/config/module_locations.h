#pragma once
// The module-locations report of diagnostic start-up: where each part of the program begins, as
// real-mode segment:offset addresses.

#include <array>
#include <cstdint>
#include <string>

namespace gm::config {

// The program's modules, in report order.
enum class Module : std::uint8_t {
    Config,    // configuration and start-up services
    SSection,  // message and sequence directories
    MEditor,   // message editor
    Matrix,    // simulator characters
    Support,   // simulator effects
    Utility,   // screen utilities
    Graphic,   // simulator pictures
    UserPix,   // graphic editor
    CommLink,  // sign link
    Transmit,  // transmission
};
inline constexpr std::size_t kModuleCount = 10;

// The entry function of each module, indexed by Module; null for a module not in this build.
using ModuleEntries = std::array<void (*)(), kModuleCount>;

struct FarAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    bool operator==(const FarAddress&) const = default;
};

// Each entry's address as the program loaded at 1000:0000 would show it: its distance from the
// lowest entry, added to linear address 10000h and written as a normalised segment:offset (offset
// 0-F), within the first megabyte. A null entry gives 0000:0000.
std::array<FarAddress, kModuleCount> moduleAddresses(const ModuleEntries& entries);
// "SSSS:OOOO", upper-case hexadecimal.
std::string formatFarAddress(FarAddress a);

// Prints whether the extended keyboard is used, the heading, one line a module, then asks for
// <CR> and reads one line (discarded).
void showModuleLocations(const ModuleEntries& entries);

}  // namespace gm::config
