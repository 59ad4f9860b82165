#pragma once
// RAMDISK block addresses: 4 bytes, a 16-bit area selector followed by the 16-bit offset of the
// block inside its area, both little-endian. Directory entries and block links hold this form, and
// entry bytes travel to the signs, so it is kept byte for byte.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace gm::store {

inline constexpr std::size_t kAreaCount = 4;
inline constexpr std::size_t kAreaSize = 65536;
inline constexpr std::size_t kBlockSize = 128;
inline constexpr std::size_t kBlocksPerArea = kAreaSize / kBlockSize;    // 512
inline constexpr std::size_t kBlockCount = kAreaCount * kBlocksPerArea;  // 2,048
inline constexpr std::size_t kBlockDataSize = 123;                       // bytes 1-123
inline constexpr std::size_t kBlockLinkOffset = 124;
inline constexpr std::uint8_t kBlockFree = 0x00;
inline constexpr std::uint8_t kBlockInUse = 0x7F;

// Selectors of areas 0-3: the top 256 KB of conventional memory, where the areas would lie as
// real-mode segments. Any non-zero value per area would do; zero means "no block".
inline constexpr std::array<std::uint16_t, kAreaCount> kAreaSelectors{0x6000, 0x7000, 0x8000,
                                                                      0x9000};

struct BlockAddress {
    std::uint16_t area = 0;    // selector, kAreaSelectors[n]
    std::uint16_t offset = 0;  // multiple of 128 inside the area
    bool operator==(const BlockAddress&) const = default;
};

// The 4 bytes of a link field or of an entry's firstBlock.
using BlockLink = std::array<std::uint8_t, 4>;

inline BlockAddress decodeLink(std::span<const std::uint8_t, 4> link) {
    return BlockAddress{static_cast<std::uint16_t>(link[0] | link[1] << 8),
                        static_cast<std::uint16_t>(link[2] | link[3] << 8)};
}

inline void encodeLink(BlockAddress a, std::span<std::uint8_t, 4> link) {
    link[0] = static_cast<std::uint8_t>(a.area & 0xFF);
    link[1] = static_cast<std::uint8_t>(a.area >> 8);
    link[2] = static_cast<std::uint8_t>(a.offset & 0xFF);
    link[3] = static_cast<std::uint8_t>(a.offset >> 8);
}

// A reader may treat a zero area selector alone as the end of a chain.
inline bool isEndOfChain(std::span<const std::uint8_t, 4> link) {
    return link[0] == 0 && link[1] == 0;
}

// Block number 0-2047 (area 0 first) of a valid address; nullopt for a zero or stray address.
inline std::optional<std::size_t> blockIndexOf(BlockAddress a) {
    if (a.offset % kBlockSize != 0) return std::nullopt;
    for (std::size_t n = 0; n < kAreaCount; ++n)
        if (kAreaSelectors[n] == a.area) return n * kBlocksPerArea + a.offset / kBlockSize;
    return std::nullopt;
}

inline BlockAddress blockAddressOf(std::size_t index) {
    return BlockAddress{kAreaSelectors[index / kBlocksPerArea],
                        static_cast<std::uint16_t>((index % kBlocksPerArea) * kBlockSize)};
}

}  // namespace gm::store
