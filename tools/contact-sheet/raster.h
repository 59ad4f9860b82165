#pragma once
// An RGB picture in memory, written out as PNG.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm::tools {

struct Rgb {
    uint8_t r, g, b;
};

class Raster {
  public:
    Raster(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }

    void fillRect(int x, int y, int w, int h, Rgb colour);
    // A round lamp centred on (cx, cy), edges blended into what lies below.
    void disc(double cx, double cy, double radius, Rgb colour);

    // Writes the picture as an 8-bit RGB PNG; returns false with a reason in error.
    bool writePng(const std::string& path, std::string& error) const;

  private:
    void blend(int x, int y, Rgb colour, double alpha);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

// Lamps of the sign: one column byte per dot column, bit 0 the top row.
struct LedStyle {
    int pitch = 8;  // pixels from one dot centre to the next
    Rgb lit{255, 168, 40};
    Rgb dark{30, 18, 8};
};

void drawLeds(Raster& raster, int x, int y, std::span<const uint8_t> columns, int rows,
              const LedStyle& style);

// Small captions drawn with the sign's own standard characters, one square per dot.
int captionWidth(std::string_view text, int scale);
void drawCaption(Raster& raster, int x, int y, std::string_view text, int scale, Rgb colour);

}  // namespace gm::tools
