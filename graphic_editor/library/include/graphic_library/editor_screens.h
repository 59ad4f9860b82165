#pragma once
// F11 and F12 of the station's graphic editor: the library and font screens over the editor's
// own state (graphicEditor).

#include <cstdint>
#include <vector>

namespace gm::graphics::library {

// The glyph table of the font the font screen loaded, in the GlyphTable layout; the editor's font
// points into it while that font is in use (a member of the station's state object).
extern std::vector<std::uint8_t>& loadedFontTable;

// Each runs its screen on graphicEditor; the editor then rebuilds its screen.
void libraryScreenOnEditor();
void fontScreenOnEditor();

}  // namespace gm::graphics::library
