/*
 * Converts a graphic's header between its struct and the fixed byte layout kept in the slot table
 * and at the start of the picture file. Encoding and decoding share one set of offsets, so a field
 * moved there moves in both directions. The name helpers build blank-padded names for new headers.
 */
#include "graphics/graphic_header.h"

#include <algorithm>

namespace gm::graphics {

namespace {

namespace Offset {
constexpr std::size_t kSlotMark = 0, kName = 1, kSpeed = 21, kYear = 22, kDay = 24, kMonth = 25,
                      kMinute = 26, kHour = 27, kFields = 28, kLength = 30, kHeight = 32;
}

// Low byte first, the order in which word reads it back: 0x0123 is stored as 23h, 01h.
void putWord(HeaderBytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t word(std::span<const std::uint8_t, GRAPHIC_HEADER_SIZE> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

constexpr std::size_t kTypedNameMax = 8;

}  // namespace

HeaderBytes encodeHeader(const GraphicHeader& h) {
    // Starts as all zeros, so a byte that no field covers is written as 0.
    HeaderBytes b{};
    b[Offset::kSlotMark] = h.slotMark;
    // The name has bytes 1 to 20; a longer GraphicName would run into kSpeed at 21.
    std::copy(h.name.begin(), h.name.end(), b.begin() + Offset::kName);
    b[Offset::kSpeed] = h.speed;
    putWord(b, Offset::kYear, h.year);
    b[Offset::kDay] = h.day;
    b[Offset::kMonth] = h.month;
    b[Offset::kMinute] = h.minute;
    b[Offset::kHour] = h.hour;
    putWord(b, Offset::kFields, h.fields);
    putWord(b, Offset::kLength, h.length);
    b[Offset::kHeight] = h.height;
    return b;
}

GraphicHeader decodeHeader(std::span<const std::uint8_t, GRAPHIC_HEADER_SIZE> b) {
    GraphicHeader h;
    h.slotMark = b[Offset::kSlotMark];
    std::copy_n(b.begin() + Offset::kName, GRAPHIC_NAME_SIZE, h.name.begin());
    h.speed = b[Offset::kSpeed];
    h.year = word(b, Offset::kYear);
    h.day = b[Offset::kDay];
    h.month = b[Offset::kMonth];
    h.minute = b[Offset::kMinute];
    h.hour = b[Offset::kHour];
    h.fields = word(b, Offset::kFields);
    h.length = word(b, Offset::kLength);
    h.height = b[Offset::kHeight];
    return h;
}

GraphicName blankName() {
    GraphicName n;
    n.fill(' ');
    return n;
}

GraphicName savedName(std::span<const std::uint8_t> typed) {
    GraphicName n = blankName();
    // Input past eight characters is cut and shorter input leaves blanks. The mark goes into the
    // last byte afterwards.
    std::copy_n(typed.begin(), std::min(typed.size(), kTypedNameMax), n.begin());
    n.back() = SAVED_NAME_MARK;
    return n;
}

}  // namespace gm::graphics
