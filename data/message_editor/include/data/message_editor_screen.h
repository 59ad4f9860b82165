#pragma once
// The message editor's texts below the simulated sign (40-column graphics text rows).

#include <cstdint>
#include <string_view>

namespace gm::data {

inline constexpr std::uint8_t EDITOR_LABEL_ROW = 8;
inline constexpr std::uint8_t EDITOR_NAME_COLUMN = 0;
inline constexpr std::uint8_t EDITOR_INSERT_COLUMN = 17;
inline constexpr std::uint8_t EDITOR_MODE_COLUMN = 27;
inline constexpr std::uint8_t EDITOR_TEXT_TOP_ROW = 10;  // cell i at row 10 + i / 40
inline constexpr std::uint8_t EDITOR_TEXT_COLUMNS = 40;
inline constexpr std::uint8_t EDITOR_RULE_ROW = 22;  // the legend's two lines follow it
inline constexpr std::uint8_t EDITOR_RULE_CHARACTER = 0x16;

// Colours of the palette (1 green, 2 red, 3 brown).
inline constexpr std::uint8_t EDITOR_LABEL_COLOUR = 3;
inline constexpr std::uint8_t EDITOR_MODE_COLOUR = 2;
inline constexpr std::uint8_t EDITOR_RULE_COLOUR = 1;
inline constexpr std::uint8_t EDITOR_LEGEND_COLOUR = 3;

extern const std::string_view EDITOR_NAME_LABEL;    // "NAME - "
extern const std::string_view EDITOR_INSERT_LABEL;  // "Insert"
extern const std::string_view EDITOR_INSERT_BLANK;  // six blanks
extern const std::string_view CREATE_MODE_TEXT;
extern const std::string_view EDIT_MODE_TEXT;  // two trailing blanks cover "CREATE MODE"
extern const std::string_view REVIEW_MODE_TEXT;

struct KeyLegend {
    std::string_view first;   // row 23, 40 columns
    std::string_view second;  // row 24
};
extern const KeyLegend EDITING_LEGEND;  // create and edit mode
extern const KeyLegend REVIEW_LEGEND;

}  // namespace gm::data
