#pragma once
// The marks with which the message editor shows the control codes 80h-B3h in its text area:
// 8 by 8 pixel patterns in two of the CGA colours, and a one-character stand-in for front-ends
// and screen dumps that show the text area as text.

#include <array>
#include <cstdint>
#include <span>

namespace gm::data {

inline constexpr uint8_t FIRST_MARKED_CODE = 0x80;
inline constexpr uint8_t LAST_MARKED_CODE = 0xB3;
inline constexpr uint8_t MARK_COLOUR_SYMBOL = 1;     // green: what the code does
inline constexpr uint8_t MARK_COLOUR_CHARACTER = 3;  // brown: characters, digits, hands

struct CodeMark {
    uint8_t code;
    // Lit pixels, top row first, bit 7 the leftmost pixel.
    std::array<uint8_t, 8> rows;
    // The lit pixels drawn in MARK_COLOUR_CHARACTER; the other lit pixels are
    // MARK_COLOUR_SYMBOL. Always a subset of rows.
    std::array<uint8_t, 8> characterRows;
    char32_t standIn;

    // CGA palette colour of a pixel: 0 dark, else MARK_COLOUR_SYMBOL or MARK_COLOUR_CHARACTER.
    uint8_t colourAt(int row, int column) const {
        const auto bit = static_cast<uint8_t>(0x80u >> column);
        if ((rows[static_cast<size_t>(row)] & bit) == 0) return 0;
        return (characterRows[static_cast<size_t>(row)] & bit) != 0 ? MARK_COLOUR_CHARACTER
                                                                    : MARK_COLOUR_SYMBOL;
    }
    bool blank() const {
        for (uint8_t r : rows) {
            if (r != 0) return false;
        }
        return true;
    }
};

// The 52 marks, codes 80h-B3h in order; built once on first use.
std::span<const CodeMark> codeMarks();

bool hasCodeMark(uint8_t code);

// The mark of a code 80h-B3h; throws std::out_of_range for any other code.
const CodeMark& codeMark(uint8_t code);

}  // namespace gm::data
