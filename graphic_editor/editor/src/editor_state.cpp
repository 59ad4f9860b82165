/*
 * Puts the standard seven-row font back as the editor's font and works out how many sign lines a
 * graphic's height needs.
 */
#include "graphic_editor/editor_state.h"

#include "data/glyph_table.h"
#include "data/graphic_editor_texts.h"

namespace gm::graphics {

void resetStandardFont() {
    graphicEditor.font = {data::glyphTableBytes(), 7, std::string(data::STANDARD_FONT_NAME)};
}

// Heights between the steps count down: 23 rows give two lines.
int linesForHeight(int height) {
    return height >= 24 ? 3 : height >= 16 ? 2 : 1;
}

}  // namespace gm::graphics
