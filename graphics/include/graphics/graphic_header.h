#pragma once
// The 33-byte header of a user graphic: the first 33 bytes of its USERnnn.PIX file and of its
// GraphicEntry in the graphic table. Multi-byte fields are little-endian.
//
//   0      slot mark: 2Ah defined, 00h empty slot
//   1-20   name, padded with spaces; byte 20 becomes 2Bh ("+") at saving
//   21     animation speed 1-4
//   22-23  year of the last save (full year)
//   24     day     25  month     26  minutes     27  hours (0-23)
//   28-29  number of fields, 1-50
//   30-31  length in columns, 1-128
//   32     height in dots: 7, 16 or 24

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/graphic_limits.h"

namespace gm::graphics {

inline constexpr std::size_t GRAPHIC_HEADER_SIZE = 33;
inline constexpr std::size_t GRAPHIC_NAME_SIZE = 20;
inline constexpr std::uint8_t DEFINED_SLOT_MARK = 0x2A;  // "*"
inline constexpr std::uint8_t EMPTY_SLOT_MARK = 0x00;
inline constexpr std::uint8_t SAVED_NAME_MARK = 0x2B;  // "+", the name's last byte once saved
inline constexpr std::uint8_t DEFAULT_SPEED = 2;

using HeaderBytes = std::array<std::uint8_t, GRAPHIC_HEADER_SIZE>;
using GraphicName = std::array<std::uint8_t, GRAPHIC_NAME_SIZE>;

struct GraphicHeader {
    std::uint8_t slotMark = EMPTY_SLOT_MARK;
    GraphicName name{};
    std::uint8_t speed = 0;
    std::uint16_t year = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint8_t minute = 0;
    std::uint8_t hour = 0;
    std::uint16_t fields = 0;
    std::uint16_t length = 0;
    std::uint8_t height = 0;

    bool defined() const { return slotMark != EMPTY_SLOT_MARK; }
    GraphicShape shape() const { return {fields, length, height}; }
    bool operator==(const GraphicHeader&) const = default;
};

HeaderBytes encodeHeader(const GraphicHeader& header);
GraphicHeader decodeHeader(std::span<const std::uint8_t, GRAPHIC_HEADER_SIZE> bytes);

// The 20-byte name made from a typed name of up to 8 characters: the characters, spaces to
// byte 19 and the saved mark in byte 20. Longer input is cut to 8 characters.
GraphicName savedName(std::span<const std::uint8_t> typed);
// A name of 20 spaces, as a new graphic starts.
GraphicName blankName();

}  // namespace gm::graphics
