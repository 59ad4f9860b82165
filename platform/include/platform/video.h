#pragma once
// The CGA card and the BIOS video services the station uses: one 16 KB video RAM read through the
// current mode (text mode 3: 80x25 char+attribute cells in 4 pages of 4 KB; graphics mode 4:
// 320x200, 2 bits a pixel, even scan lines at 0000h and odd ones at 2000h), the mode-control,
// colour-select and status registers, and the cursor.
//
// Front-ends only read this state. Writers mark the screen changed so the idle step knows to
// present it.

#include <array>
#include <cstdint>
#include <span>

namespace gm::platform {

inline constexpr std::size_t kVideoRamSize = 16 * 1024;
inline constexpr std::size_t kTextPageSize = 4096;
inline constexpr int kTextPages = 4;
inline constexpr std::size_t kOddBankOffset = 0x2000;

// Bits of the mode-control register (port 3D8h).
namespace ModeBits {
inline constexpr std::uint8_t kHighResText = 0x01;  // 80-column text
inline constexpr std::uint8_t kGraphics = 0x02;     // 320x200 graphics
inline constexpr std::uint8_t kMono = 0x04;
inline constexpr std::uint8_t kEnable = 0x08;  // display on
inline constexpr std::uint8_t kHighResGraphics = 0x10;
inline constexpr std::uint8_t kBlink = 0x20;  // attribute bit 7 blinks (else bright background)
}  // namespace ModeBits

struct CursorPos {
    std::uint8_t row = 0;
    std::uint8_t column = 0;
    bool operator==(const CursorPos&) const = default;
};

struct CursorShape {
    std::uint8_t start = 6;  // start scan line; bits 3-4 (or bit 5) set put it out of sight
    std::uint8_t end = 7;
    bool operator==(const CursorShape&) const = default;
};

// What the mode-4 text services last drew in each 8x8 cell: the dumps and the terminal front-end
// show this layer as text. `code` is the Unicode character shown (a stand-in for drawn marks),
// `colour` the colour it was drawn in, 0 for none.
struct GraphicsTextCell {
    char32_t code = U' ';
    std::uint8_t colour = 0;
    bool operator==(const GraphicsTextCell&) const = default;
};

// What a screen that takes the display over keeps to give it back: the 16 KB of video RAM, and
// the mode-4 text layer drawn over it (the card has only the RAM; the layer is what the dumps and
// the terminal front-end show of text drawn in mode 4, so it goes back with the RAM).
struct VideoMemoryCopy {
    std::array<std::uint8_t, kVideoRamSize> ram{};
    std::array<std::array<GraphicsTextCell, 40>, 25> textLayer{};
};

class Video {
  public:
    Video();

    // --- BIOS services (INT 10h) -----------------------------------------------------------
    // Sets video mode 3 (80x25 text), 1 (40x25 text) or 4 (320x200x4); clears the video RAM,
    // programs ports 3D8h/3D9h as the BIOS does, homes every page's cursor, shows page 0.
    void setMode(std::uint8_t mode);
    std::uint8_t mode() const { return mode_; }
    int columns() const { return mode_ == 1 || mode_ == 4 ? 40 : 80; }

    void setCursorPosition(std::uint8_t page, CursorPos pos);
    CursorPos cursorPosition(std::uint8_t page) const { return cursor_[page & 3]; }
    void setCursorShape(CursorShape shape);
    CursorShape cursorShape() const { return shape_; }

    void setDisplayPage(std::uint8_t page);
    std::uint8_t displayPage() const { return displayPage_; }

    // Character and attribute at the cursor of `page` (text modes); in mode 4 the character of the
    // graphics text layer and its colour.
    std::uint16_t readCharAttr(std::uint8_t page) const;
    // Writes `count` copies at the cursor without moving it (function 09h). In mode 4 `attr` is the
    // colour (bit 7: XOR the glyph into the cell).
    void writeCharAttr(std::uint8_t page, std::uint8_t ch, std::uint8_t attr, int count = 1);
    // Teletype output (function 0Eh): CR, LF, BS and BEL are controls (BEL calls `onBell`); other
    // characters are written at the cursor keeping the attribute already in the cell (in mode 4
    // drawn in `colour`), the cursor advances, wrapping to the next row; LF or a wrap on the last
    // row scrolls the screen up one row.
    void teletype(std::uint8_t ch, std::uint8_t colour = 3);
    // Scrolls the window up by `lines` (0 clears it), filling with `attr` (function 06h).
    void scrollUp(CursorPos topLeft, CursorPos bottomRight, int lines, std::uint8_t attr);

    // Draws an 8x8 pattern into graphics-mode cell (row, column) in `colour`, and records `standIn`
    // in the graphics text layer: how the station draws its own marks into a text cell.
    void drawCellPattern(int row, int column, const std::array<std::uint8_t, 8>& rows,
                         std::uint8_t colour, char32_t standIn);

    // --- Ports 3D8h-3DAh ---------------------------------------------------------------------
    void writeModeControl(std::uint8_t v);
    std::uint8_t modeControl() const { return modeControl_; }
    void writeColourSelect(std::uint8_t v);
    std::uint8_t colourSelect() const { return colourSelect_; }

    // --- Memory --------------------------------------------------------------------------------
    std::span<std::uint8_t, kVideoRamSize> ram() { return ram_; }
    std::span<const std::uint8_t, kVideoRamSize> ram() const { return ram_; }
    // Direct writes into video RAM go through here (or call markChanged after writing ram()).
    void poke(std::size_t offset, std::uint8_t value);
    std::uint8_t peek(std::size_t offset) const { return ram_[offset % kVideoRamSize]; }

    // Mode 4 pixel access, x 0-319, y 0-199, value 0-3.
    std::uint8_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint8_t value);
    static std::size_t pixelByteOffset(int x, int y) {
        return (y & 1 ? kOddBankOffset : 0) + static_cast<std::size_t>(y >> 1) * 80 +
               static_cast<std::size_t>(x >> 2);
    }

    const GraphicsTextCell& graphicsText(int row, int column) const { return gtext_[row][column]; }

    // The whole video RAM and the text layer, copied out and back in one step each.
    void copyMemory(VideoMemoryCopy& into) const;
    void restoreMemory(const VideoMemoryCopy& from);

    // Text-mode cell of the given page.
    std::uint8_t textChar(int page, int row, int column) const;
    std::uint8_t textAttr(int page, int row, int column) const;

    // Incremented by every change to what the screen shows; the idle step presents on change.
    std::uint64_t generation() const { return generation_; }
    void markChanged() { ++generation_; }

    // Called for BEL in teletype output.
    void (*onBell)(void* ctx) = nullptr;
    void* bellContext = nullptr;

  private:
    std::size_t textOffset(int page, int row, int column) const;
    void drawGlyph8x8(int row, int column, std::uint8_t ch, std::uint8_t colour);
    void scrollGraphics(int top, int left, int bottom, int right, int lines, std::uint8_t colour);
    void advanceCursor(std::uint8_t page);

    std::array<std::uint8_t, kVideoRamSize> ram_{};
    std::uint8_t mode_ = 3;
    std::uint8_t modeControl_ = 0x29;
    std::uint8_t colourSelect_ = 0x30;
    std::array<CursorPos, kTextPages> cursor_{};
    CursorShape shape_{};
    std::uint8_t displayPage_ = 0;
    std::array<std::array<GraphicsTextCell, 40>, 25> gtext_{};
    std::uint64_t generation_ = 0;
};

}  // namespace gm::platform
