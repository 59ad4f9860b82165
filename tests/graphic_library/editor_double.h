#pragma once
// The graphic editor as the library and font screens see it, for tests: a graphic and a font
// that record what the screens hand them.

#include <optional>
#include <string>

#include "graphic_library/editor_ports.h"

namespace gm::graphics::library::testing {

class EditorDouble final : public GraphicInEditor, public FontInEditor {
  public:
    WorkArea work;
    GraphicShape shapeNow{1, 1, 7};
    int speedNow = 2;
    GraphicName nameNow = blankName();
    int signLength = 80;
    int signLines = 2;
    int taken = 0;  // graphics taken from a library

    std::optional<LoadedFont> font;  // none: the standard font
    std::string fontName = "STANDARD";
    int resets = 0;

    const WorkArea& workArea() const override { return work; }
    GraphicShape shape() const override { return shapeNow; }
    int speed() const override { return speedNow; }
    const GraphicName& name() const override { return nameNow; }
    int displayedLength() const override { return signLength; }
    int configuredLines() const override { return signLines; }
    void takeGraphic(const WorkArea& w, const GraphicShape& s, int speed,
                     const GraphicName& n) override {
        work = w;
        shapeNow = s;
        speedNow = speed;
        nameNow = n;
        ++taken;
    }
    void rename(const GraphicName& n) override { nameNow = n; }

    void useFont(const LoadedFont& f, std::string_view stem) override {
        font = f;
        fontName = std::string(stem);
    }
    void resetStandardFont() override {
        font.reset();
        fontName = "STANDARD";
        ++resets;
    }

    std::string nameText() const { return std::string(nameNow.begin(), nameNow.end()); }
};

}  // namespace gm::graphics::library::testing
