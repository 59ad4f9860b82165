#pragma once
// The camera capture screen (graphics mode 4, 40-column text rows): the card's whole image at the
// top, the preview grid of what becomes the graphic, and the status panel down the left side.

#include <cstdint>
#include <string_view>

namespace gm::data {

// Colour select for the screen: palette 0 on black (1 green, 2 red, 3 brown).
inline constexpr std::uint8_t CAPTURE_PALETTE = 0x00;
// On leaving: the palette of the simulated sign's screen, which the graphic editor shows (palette
// 0 on black, as the sign screen sets it; an intense 10h would leave the editor brighter).
inline constexpr std::uint8_t CAPTURE_LEAVING_PALETTE = 0x00;

// The image: card line n on scan line n, from this pixel on, each dot two pixels wide.
inline constexpr int CAPTURE_IMAGE_LEFT = 32;
inline constexpr std::uint8_t CAPTURE_DOT_COLOUR = 3;

// The preview grid as text: its first columns and rows from this cell on.
inline constexpr std::uint8_t GRID_TOP_ROW = 9;
inline constexpr std::uint8_t GRID_LEFT_COLUMN = 8;
inline constexpr int GRID_SHOWN_COLUMNS = 32;
inline constexpr int GRID_SHOWN_ROWS = 16;
inline constexpr std::uint8_t GRID_COLOUR = 3;  // brown
inline constexpr char GRID_ON = '@';
inline constexpr char GRID_OFF = '.';

// The status panel: labels in green; values in colour 2 (palette 0 has no light blue).
inline constexpr std::uint8_t PANEL_LABEL_COLOUR = 1;
inline constexpr std::uint8_t PANEL_VALUE_COLOUR = 2;

struct PanelPlace {
    std::uint8_t row;
    std::uint8_t column;
};

struct PanelLabel {
    PanelPlace place;
    std::string_view text;
};
inline constexpr PanelLabel PANEL_LABELS[] = {
    {{10, 0}, "SOAK"},
    {{13, 0}, "LEVEL"},
    {{16, 0}, "MODE"},
    {{19, 0}, "OFFSET"},
};

inline constexpr PanelPlace SOAK_VALUE{11, 0};           // four digits
inline constexpr PanelPlace LEVEL_VALUE{14, 2};          // one digit
inline constexpr PanelPlace MODE_VALUE{17, 0};           // MODE_NORMAL or MODE_INVERT
inline constexpr PanelPlace WINDOW_COLUMN_VALUE{20, 0};  // three digits
inline constexpr PanelPlace WINDOW_ROW_VALUE{21, 0};     // three digits

extern const std::string_view MODE_NORMAL;  // "normal"
extern const std::string_view MODE_INVERT;  // "invert"

}  // namespace gm::data
