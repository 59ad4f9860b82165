// Typing a character of the current font, or a built-in picture, at the cursor.

#include <algorithm>

#include "console/program_state.h"
#include "data/picture_library.h"
#include "editor_steps.h"
#include "graphic_fields/glyph_typing.h"

namespace gm::graphics::editor {

namespace {

constexpr std::uint8_t GAP_GLYPH = 0x9B;  // the one-column blank between characters
constexpr std::uint8_t UNIQUE_OFFSET = 0x80;
constexpr int PICTURE_ROWS = 8;

// The record of `code` in the font: its columns, or none when the table cannot hold it.
TypedGlyph fontGlyph(std::uint8_t code) {
    const auto& table = graphicEditor.font.table;
    const int bytes = graphicEditor.font.height > 8 ? 2 : 1;
    TypedGlyph glyph{{}, bytes, graphicEditor.font.height};
    const std::size_t at = static_cast<std::size_t>(code) * 2;
    if (table.size() < at + 2) return glyph;
    const std::size_t record = table[at] | static_cast<std::size_t>(table[at + 1]) << 8;
    if (record >= table.size()) return glyph;
    const std::size_t size =
        static_cast<std::size_t>(table[record]) * static_cast<std::size_t>(bytes);
    if (record + 1 + size > table.size()) return glyph;
    glyph.columns = table.subspan(record + 1, size);
    return glyph;
}

// The limit column of typing: the displayed length in field 1, else the length.
int typingLimit() {
    return graphicEditor.field == 1 ? graphicEditor.displayedLength : graphicEditor.length;
}

// Places one glyph at the cursor and moves the cursor past it; false when there is no room.
bool place(TypedGlyph glyph) {
    const int limit = typingLimit();
    if (graphicEditor.column >= limit) return false;
    if (graphicEditor.height == 7) glyph.rows = std::min(glyph.rows, 7);
    const bool tallFont = graphicEditor.font.height > 8;
    const GlyphPlacement at{
        graphicEditor.row,
        graphicEditor.column,
        limit - graphicEditor.column + 1,
        graphicEditor.height,
        graphicEditor.sizeMode == simulator::SizeMode::WIDE,
        graphicEditor.sizeMode != simulator::SizeMode::NORMAL && graphicEditor.height > 7 &&
            !tallFont && glyph.rows <= 8,
    };
    const int placed = typeGlyph(graphicEditor.currentField(), glyph, at);
    const int next = graphicEditor.column + placed;
    if (graphicEditor.field == 1) {
        lengthenTo(next - 1);
        graphicEditor.column = std::min(next, graphicEditor.displayedLength);
    } else {
        graphicEditor.column = std::min(next, graphicEditor.length);
    }
    dataChanged = kFlagSet;
    return true;
}

}  // namespace

bool typeCharacter(std::uint8_t code) {
    const std::uint8_t glyphCode = graphicEditor.insertSet == InsertSet::UNIQ
                                       ? static_cast<std::uint8_t>(code + UNIQUE_OFFSET)
                                       : code;
    if (!place(fontGlyph(glyphCode))) return false;
    if (graphicEditor.insertSet == InsertSet::CHAR &&
        graphicEditor.column < graphicEditor.displayedLength)
        place(fontGlyph(GAP_GLYPH));
    return true;
}

bool typePicture(int number) {
    if (number < 1 || number > data::PICTURE_COUNT) return false;
    const data::PictureView picture = data::pictureView(number);
    graphicEditor.setBeforePicture = graphicEditor.insertSet;
    graphicEditor.insertSet = InsertSet::PIX;
    graphicEditor.pictureNumber = number;
    const bool done = place(TypedGlyph{picture.frame(0), 1, PICTURE_ROWS});
    graphicEditor.insertSet = graphicEditor.setBeforePicture;
    return done;
}

}  // namespace gm::graphics::editor
