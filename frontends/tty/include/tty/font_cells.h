#pragma once
// Characters of the PC's 8x8 font drawn as pixels into a mode-4 picture (the logo's tagline and
// key line), found again so that the terminal can show them as text instead of braille.
//
// A terminal cell of a mode-4 screen covers 4 x 8 pixels, so a character cell of 8 x 8 pixels
// spans two terminal cells: its character goes in the left one. A character is found where the
// 8 x 8 pixels starting at a terminal cell hold exactly the glyph of a letter, digit or
// punctuation mark of the font in one colour, and nothing else; block, line and shade glyphs are
// left to the braille, as pictures are made of them.

#include <array>
#include <cstdint>

#include "platform/video.h"

namespace gm::tty {

struct FontCharacter {
    char32_t ch = 0;         // 0: no character starts at this terminal cell
    std::uint8_t value = 0;  // the pixel value (1-3) it is drawn in
};

// The characters of terminal row `row` (scan lines 8 x row to 8 x row + 7) of a 320 x 200 mode-4
// screen, by terminal column. Found characters never overlap: where windows a terminal cell apart
// both hold glyphs, the choice that shows the most lit pixels as text wins.
std::array<FontCharacter, 80> fontCharactersInRow(const platform::Video& v, int row);

}  // namespace gm::tty
