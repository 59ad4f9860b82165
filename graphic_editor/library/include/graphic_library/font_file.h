#pragma once
// A .FNT font file, the character set the graphic editor types with.
//
//   0      font height in dots, 1-16
//   1      256 little-endian 16-bit offsets, one per code 00h-FFh: the position of the code's
//          glyph record counted from the start of the file
//   513... glyph records: width W, then W columns; a column is one byte (height <= 8, bit 0 the
//          top dot) or two (height > 8: rows 1-8, then rows 9-16)
//
// Codes 80h-FFh are the font's unique set. Only the first 4,880 bytes of a file are read (the
// font buffer); every offset and record must lie within what was read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gm::graphics::library {

inline constexpr std::size_t FONT_BUFFER_SIZE = 4880;
inline constexpr std::size_t FONT_TABLE_END = 1 + 512;  // first byte after the offsets
inline constexpr int MAX_FONT_HEIGHT = 16;
inline constexpr int MAX_GLYPH_WIDTH = 16;

enum class FontFault {
    None,
    Short,   // not even the height and the 256 offsets
    Height,  // 0 or above 16
    Offset,  // an offset into the height or the offsets, or beyond what was read
    Glyph,   // a record running past what was read, or wider than 16 columns
};

// A font read from a file: its bytes (the first 4,880 at most) and height, all records checked.
class LoadedFont {
  public:
    // The first FONT_BUFFER_SIZE bytes of `file`, checked.
    static FontFault read(std::span<const std::uint8_t> file, std::optional<LoadedFont>& out);

    int height() const { return bytes_[0]; }
    // Bytes a column takes: 1 up to 8 dots, 2 above.
    int bytesPerColumn() const { return height() > 8 ? 2 : 1; }
    int width(std::uint8_t code) const;
    // The W x bytesPerColumn() column bytes of a code's glyph (a view into the font).
    std::span<const std::uint8_t> columns(std::uint8_t code) const;
    // The dots of one column of a glyph as rows 1-16 in bits 0-15.
    std::uint16_t column(std::uint8_t code, int index) const;
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    // The glyph table as the editor types from it, in the layout of the sign's GlyphTable: the
    // file from byte 1 on, each offset counted from the table's own start (one less than in the
    // file).
    std::vector<std::uint8_t> glyphTable() const;

  private:
    explicit LoadedFont(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::size_t recordAt(std::uint8_t code) const;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace gm::graphics::library
