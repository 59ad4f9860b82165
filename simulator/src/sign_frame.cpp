// The screen set-up, the frame around the sign and the length bar.

#include <algorithm>

#include "platform/pc.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"

namespace gm::simulator {

namespace {

constexpr std::uint16_t COLOUR_SELECT_PORT = 0x3D9;
// Palette 0 (green, red, brown), normal intensity, black background.
constexpr std::uint8_t PALETTE_0_ON_BLACK = 0x00;

// Frame bytes in colour 2: the corners and lines of the top and closing rows, and the sides.
constexpr std::uint8_t FRAME_LEFT_CORNER = 0x2A;   // pixels 0 2 2 2
constexpr std::uint8_t FRAME_LINE = 0xAA;          // pixels 2 2 2 2
constexpr std::uint8_t FRAME_RIGHT_CORNER = 0xA8;  // pixels 2 2 2 0
constexpr std::uint8_t FRAME_SIDE = 0x28;          // pixels 0 2 2 0

// The mark of a sign longer than the preview: a triangle pointing right, in colour 2, one byte
// wide and seven rows high, drawn twice beside the broken right side.
constexpr std::array<std::uint8_t, 7> LONGER_ARROW = {0x80, 0xA0, 0xA8, 0xAA, 0xA8, 0xA0, 0x80};
constexpr int LONGER_ARROW_GAP = 2;  // bytes from the right side to the first triangle

constexpr int FRAME_ROWS_CLEARED = 28;

std::uint8_t* frameRow(SignRenderer& r, int row) {
    return r.sign.frameBuffer.data() + static_cast<std::size_t>(row) * FRAME_ROW_BYTES;
}

void drawFrameLine(SignRenderer& r, int row, int left, int right) {
    std::uint8_t* bytes = frameRow(r, row);
    bytes[left] = FRAME_LEFT_CORNER;
    std::fill(bytes + left + 1, bytes + right, FRAME_LINE);
    bytes[right] = FRAME_RIGHT_CORNER;
}

void drawLongerMark(SignRenderer& r, const SignGeometry& g, int right) {
    int centre = (1 + g.dotRows + 2) / 2;
    int top = centre - static_cast<int>(LONGER_ARROW.size()) / 2;
    for (int i = 0; i < static_cast<int>(LONGER_ARROW.size()); ++i) {
        std::uint8_t* bytes = frameRow(r, top + i);
        bytes[right + LONGER_ARROW_GAP] = LONGER_ARROW[static_cast<std::size_t>(i)];
        bytes[right + LONGER_ARROW_GAP + 1] = LONGER_ARROW[static_cast<std::size_t>(i)];
    }
}

}  // namespace

void initSignScreen(SignRenderer& r) {
    bios::scrollUp({0, 0}, {24, 79}, 0, 0x00);
    bios::setVideoMode(4);
    selectPalette0();
    r.sign.geometry = r.geometry();
}

void setUpSignScreen(SignRenderer& r) {
    resetTimers(r);
    initSignScreen(r);
    resetSimSign(r);
    drawSignFrame(r);
    showFrameNow(r);
}

void clearFrameBuffer(SignRenderer& r) {
    std::fill_n(r.sign.frameBuffer.begin(), FRAME_ROWS_CLEARED * FRAME_ROW_BYTES, 0);
}

void selectPalette0() {
    pc::out(COLOUR_SELECT_PORT, PALETTE_0_ON_BLACK);
}

void drawSignFrame(SignRenderer& r) {
    SignGeometry& g = r.sign.geometry;
    g = r.geometry();
    clearFrameBuffer(r);
    int left = g.origin - 1;
    int right = g.origin + g.length / 2;
    drawFrameLine(r, 0, left, right);
    for (int row = 1; row <= g.dotRows + 2; ++row) {
        frameRow(r, row)[left] = FRAME_SIDE;
        // Broken on a longer sign: every other row of the right side stays dark.
        if (!g.longerThanShown || row % 2 == 1) frameRow(r, row)[right] = FRAME_SIDE;
    }
    drawFrameLine(r, g.dotRows + 3, left, right);
    if (g.longerThanShown) drawLongerMark(r, g, right);
}

void drawLengthBar(SignRenderer& r, int shown, int filled) {
    const SignGeometry& g = r.sign.geometry;
    shown = std::clamp(shown, 0, g.length);
    filled = std::clamp(filled, 0, shown);
    std::uint8_t* bar = frameRow(r, g.lengthBarRow) + g.origin;
    for (int x = 0; x < shown; ++x) {
        std::uint8_t& b = bar[x / 2];
        bool upper = x % 2 == 0;
        if (x < filled)
            b = static_cast<std::uint8_t>(b | (upper ? 0x50 : 0x05));  // colour 1, two pixels
        else
            b = static_cast<std::uint8_t>(b & (upper ? 0x0F : 0xF0));
    }
}

void clearLengthBar(SignRenderer& r) {
    const SignGeometry& g = r.sign.geometry;
    std::uint8_t* bar = frameRow(r, g.lengthBarRow) + g.origin;
    std::fill(bar, bar + g.length / 2, 0);
}

}  // namespace gm::simulator
