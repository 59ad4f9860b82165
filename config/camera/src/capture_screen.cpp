/*
 * Draws the capture screen by two routes: the image is copied straight into mode 4 video memory,
 * while labels, values and grid cells are characters written through the video BIOS. The labels
 * are drawn once after the mode is set; showCapture then redraws the rest over what was there,
 * after each key. Nothing is cleared in between, so numbers are printed at a fixed width and grid
 * cells that are off are drawn too.
 */
#include "capture_screen.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "data/camera_screen.h"
#include "platform/pc.h"

namespace gm::camera {

namespace {

// Mode 4 memory is interleaved: even scan lines lie in the first bank, odd ones 0x2000 bytes
// further on, 80 bytes to a line.
constexpr std::size_t BANK_BYTES = 0x2000;
constexpr std::size_t SCAN_LINE_BYTES = 80;

// Cell by cell with the video BIOS: the graphics screen never scrolls.
void writeAt(data::PanelPlace place, std::string_view text, std::uint8_t colour) {
    std::uint8_t column = place.column;
    for (char ch : text) {
        // Writing a character with its colour does not move the BIOS cursor, so it is placed for
        // each one.
        bios::setCursorPosition(place.row, column++);
        bios::writeCharAttr(static_cast<std::uint8_t>(ch), colour);
    }
}

void writeNumber(data::PanelPlace place, const char* format, int value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    writeAt(place, text, data::PANEL_VALUE_COLOUR);
}

// Each dot two pixels (a nibble of a mode-4 byte), lit dots in colour 3.
void showImage(const CameraImage& image, bool invertDots) {
    // Two pixels of two bits each: colour 3 gives 0x0F, and shifted up four bits 0xF0 for the left
    // dot of the byte.
    constexpr std::uint8_t pair = data::CAPTURE_DOT_COLOUR << 2 | data::CAPTURE_DOT_COLOUR;
    std::array<std::uint8_t, IMAGE_DOTS / 2> row{};
    for (int line = 0; line < IMAGE_LINES; ++line) {
        for (int dot = 0; dot < IMAGE_DOTS; dot += 2) {
            // Comparing with the flag flips the dot when inversion is on and leaves it alone
            // otherwise.
            bool left = dotLit(image, dot, line) != invertDots;
            bool right = dotLit(image, dot + 1, line) != invertDots;
            row[static_cast<std::size_t>(dot / 2)] =
                static_cast<std::uint8_t>((left ? pair << 4 : 0) | (right ? pair : 0));
        }
        std::size_t offset =
            (line % 2) * BANK_BYTES + (line / 2) * SCAN_LINE_BYTES + data::CAPTURE_IMAGE_LEFT / 4;
        bios::copyToVideo(offset, row);
    }
}

void showGrid(const PreviewGrid& grid) {
    // Rows beyond GRID_SHOWN_ROWS are just not drawn; the grid itself keeps its full height.
    int rows = std::min(grid.height, data::GRID_SHOWN_ROWS);
    for (int i = 0; i < rows; ++i) {
        std::array<char, data::GRID_SHOWN_COLUMNS> text{};
        for (int j = 0; j < data::GRID_SHOWN_COLUMNS; ++j)
            text[static_cast<std::size_t>(j)] = grid.on(i, j) ? data::GRID_ON : data::GRID_OFF;
        writeAt({static_cast<std::uint8_t>(data::GRID_TOP_ROW + i), data::GRID_LEFT_COLUMN},
                {text.data(), text.size()}, data::GRID_COLOUR);
    }
}

void showPanelValues(const CaptureSettings& s) {
    writeNumber(data::SOAK_VALUE, "%04d", s.soak);
    writeNumber(data::LEVEL_VALUE, "%d", s.level);
    writeAt(data::MODE_VALUE, s.invertDots ? data::MODE_INVERT : data::MODE_NORMAL,
            data::PANEL_VALUE_COLOUR);
    writeNumber(data::WINDOW_COLUMN_VALUE, "%03d", s.windowColumn);
    writeNumber(data::WINDOW_ROW_VALUE, "%03d", s.windowRow);
}

}  // namespace

void showPanelLabels() {
    for (const data::PanelLabel& label : data::PANEL_LABELS)
        writeAt(label.place, label.text, data::PANEL_LABEL_COLOUR);
}

void showCapture(const CameraImage& image, const CaptureSettings& settings, int height) {
    showImage(image, settings.invertDots);
    // The image goes in as read, because buildPreviewGrid applies the inversion itself.
    showGrid(buildPreviewGrid(image, settings, height));
    showPanelValues(settings);
}

}  // namespace gm::camera
