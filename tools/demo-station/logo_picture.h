#pragma once
// The start-up logo: a CGA mode-4 screen image drawn by our own code, in the logo file layout
// (a 7-byte header the station skips, then the 16,384 bytes of video memory).

#include <array>
#include <cstdint>
#include <vector>

namespace gm::tools {

// 320 x 200 pixels of colours 0-3 (mode 4's palette 1 as the BIOS sets it: 1 cyan, 2 magenta,
// 3 white), packed as the video memory holds them: even scan lines from 0000h, odd from 2000h.
class ModeFourImage {
  public:
    static constexpr int kWidth = 320, kHeight = 200;
    void set(int x, int y, std::uint8_t colour);
    void fill(int x, int y, int w, int h, std::uint8_t colour);
    const std::array<std::uint8_t, 16384>& memory() const { return memory_; }

  private:
    std::array<std::uint8_t, 16384> memory_{};
};

ModeFourImage drawLogo();
// The logo file's bytes.
std::vector<std::uint8_t> logoFile(const ModeFourImage& image);

}  // namespace gm::tools
