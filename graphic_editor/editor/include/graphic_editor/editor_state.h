#pragma once
// What the graphic editor works on while it runs: the graphic in its work area, the cursor, the
// sizes and modes the status texts show, the block and the font typed from. One instance; the
// library and font screens and the camera capture work on it too.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/graphic_header.h"
#include "graphics/work_area.h"
#include "simulator/sim_sign.h"

namespace gm::graphics {

enum class InsertSet : std::uint8_t { CHAR, UNIQ, PIX };

// A character set to type from, in the GlyphTable layout: 256 little-endian offsets, then
// records of a width byte and its columns (two bytes a column above 8 dots).
struct EditorFont {
    std::span<const std::uint8_t> table;
    int height = 7;
    std::string name;  // "STANDARD" or the font file's stem
};

struct GraphicEditorState {
    int slot = 0;  // 0-99
    WorkArea work;
    WorkField block{};
    int field = 1;   // current field, 1..fields
    int row = 1;     // cursor row, 1..height
    int column = 1;  // cursor column, 1..displayedLength
    int fields = 1;
    int length = 1;
    int displayedLength = 80;  // the configured sign length, at most 128
    int height = 7;
    int speed = DEFAULT_SPEED;
    simulator::SizeMode sizeMode = simulator::SizeMode::NORMAL;
    InsertSet insertSet = InsertSet::CHAR;
    InsertSet setBeforePicture = InsertSet::CHAR;  // PIX goes back to it after one insertion
    int pictureNumber = 0;                         // the built-in picture PIX inserts, 1-100
    EditorFont font;
    GraphicName name{};
    GraphicName savedName{};  // the name on entry, put back by Esc
    // The configuration's sign as it was on entry, put back whenever the editor leaves.
    int configuredLines = 1;
    std::uint16_t configuredLength = 80;
    char configuredDisplayMode = 'M';

    // The mouse as the editor last looked at it: position in driver coordinates and buttons.
    struct MouseLook {
        int x = -1, y = -1;
        std::uint8_t buttons = 0;
    } mouse;
    // The graphics screen's 16 KB of video memory while F1 shows the help screen.
    std::array<std::uint8_t, 16 * 1024> savedScreen{};

    WorkField& currentField() { return work.fields[static_cast<std::size_t>(field - 1)]; }
    GraphicShape shape() const { return {fields, length, height}; }
};

// The station's graphic editor state (a member of the station's state object).
extern GraphicEditorState& graphicEditor;

// The standard character set (the sign's GlyphTable), 7 high, named STANDARD.
void resetStandardFont();

// Sign lines a graphic of `height` takes: 1 for 7, 2 for 16, 3 for 24.
int linesForHeight(int height);

}  // namespace gm::graphics
