#pragma once
// What the library and font screens see of the graphic editor: its work area and graphic, and
// its current font. The editor implements both and hands them to libraryScreen and fontScreen.

#include <cstdint>
#include <string_view>

#include "graphic_library/font_file.h"
#include "graphics/graphic_header.h"
#include "graphics/graphic_limits.h"
#include "graphics/work_area.h"

namespace gm::graphics::library {

class GraphicInEditor {
  public:
    virtual ~GraphicInEditor() = default;
    virtual const WorkArea& workArea() const = 0;
    virtual GraphicShape shape() const = 0;
    virtual int speed() const = 0;
    virtual const GraphicName& name() const = 0;
    // The configured sign length clamped to 128, and the configured sign lines.
    virtual int displayedLength() const = 0;
    virtual int configuredLines() const = 0;

    // A graphic loaded from a library file replaces the one in the editor: `work` holds its
    // fields (cleared beyond them); the editor takes shape and speed, uses (H + 1) / 8 sign lines,
    // puts the cursor at field 1, row 1, column 1. The caller has set dataChanged.
    virtual void takeGraphic(const WorkArea& work, const GraphicShape& shape, int speed,
                             const GraphicName& name) = 0;
    // The graphic was saved under another name.
    virtual void rename(const GraphicName& name) = 0;
};

class FontInEditor {
  public:
    virtual ~FontInEditor() = default;
    // Typing uses `font` from now on; `stem` (up to 8 characters) is its name for "FONT - ". A
    // font higher than 8 dots also sets the size mode to NORMAL (the editor does).
    virtual void useFont(const LoadedFont& font, std::string_view stem) = 0;
    // The standard glyph table, height 7, name "STANDARD".
    virtual void resetStandardFont() = 0;
};

// The 20-byte name of a file stem: the stem, spaces to the end.
GraphicName stemName(std::string_view stem);
// The first 8 characters of a name without the spaces after them ("" for a blank name).
std::string_view nameStem(const GraphicName& name);

}  // namespace gm::graphics::library
