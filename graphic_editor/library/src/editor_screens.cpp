/*
 * Joins the library and font screens to the one global graphicEditor. The two adapter classes hold
 * no state of their own: what a screen reads comes straight from the editor, and what it hands
 * back is stored there at once. The entry points at the end build an adapter on the stack and lend
 * it to the screen for the length of that call.
 */
#include "graphic_library/editor_screens.h"

#include <string>

#include "graphic_editor/editor_state.h"
#include "graphic_library/font_screen.h"
#include "graphic_library/library_screen.h"

namespace gm::graphics::library {

namespace {

// The editor's graphic as the library screen sees it.
class StationGraphic final : public GraphicInEditor {
  public:
    const WorkArea& workArea() const override { return graphicEditor.work; }
    GraphicShape shape() const override { return graphicEditor.shape(); }
    int speed() const override { return graphicEditor.speed; }
    const GraphicName& name() const override { return graphicEditor.name; }
    int displayedLength() const override { return graphicEditor.displayedLength; }
    int configuredLines() const override { return graphicEditor.configuredLines; }
    void takeGraphic(const WorkArea& work, const GraphicShape& shape, int speed,
                     const GraphicName& name) override {
        graphicEditor.work = work;
        graphicEditor.fields = shape.fields;
        graphicEditor.length = shape.length;
        graphicEditor.height = shape.height;
        graphicEditor.speed = speed;
        graphicEditor.name = name;
        // The old cursor position may lie outside a smaller new graphic, so field, row and column
        // go back to 1, their first value.
        graphicEditor.field = graphicEditor.row = graphicEditor.column = 1;
    }
    void rename(const GraphicName& name) override { graphicEditor.name = name; }
};

// The editor's font as the font screen sees it.
class StationFont final : public FontInEditor {
  public:
    void useFont(const LoadedFont& font, std::string_view stem) override {
        loadedFontTable = font.glyphTable();
        graphicEditor.font = {loadedFontTable, font.height(), std::string(stem)};
        // A font taller than 8 dots forces the normal size; a lower one leaves the chosen size
        // mode alone.
        if (font.height() > 8) graphicEditor.sizeMode = simulator::SizeMode::NORMAL;
    }
    // The qualifier is needed: a bare resetStandardFont() would name this method and call itself
    // without end.
    void resetStandardFont() override { graphics::resetStandardFont(); }
};

}  // namespace

void libraryScreenOnEditor() {
    StationGraphic graphic;
    libraryScreen(graphic);
}

void fontScreenOnEditor() {
    StationFont font;
    fontScreen(font);
}

}  // namespace gm::graphics::library
